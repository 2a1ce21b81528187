#pragma once
// The box at the end of an import that found cancelled invoices: a log line among file names is easy to miss on
// a busy dock, and goods of a cancelled invoice must not be received as if it stood.
#include "store/import/ProductImport.h"

#include <string>
#include <vector>

namespace gondar::app {

// One line per invoice (number, issuer, protocol of the cancellation) by number, at most a screenful; the rest is
// counted.
std::string cancelledInvoicesMessage(std::vector<store::CancelledInvoice> cancelled);

} // namespace gondar::app
