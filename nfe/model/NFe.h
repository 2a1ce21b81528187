#pragma once
// Everything of the NF-e document model: value types, enumerations, groups, the document and the collection.
#include "nfe/model/Document.h"
#include "nfe/model/NotasFiscais.h"
