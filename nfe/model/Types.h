#pragma once
// The value types every group of the document is made of.
#include "nfe/model/Collection.h"
#include "nfe/model/Currency.h"
#include "nfe/model/DateTime.h"
#include "nfe/model/Enums.h"

#include <string>
