#pragma once
// Changes of the product table as a whole, each stored entirely or not at all.
#include "store/db/Database.h"

namespace gondar::store {

// Makes the table on a server when it is missing, with the trigger that tells other stations of every update.
void createServerProductTable(Database& db);

// Deletes every row and starts the identity from 1 again: inside the transaction already open, else in one of its
// own, so a failure half-way keeps every row and the numbering as they were.
void emptyProductTable(Database& db);

} // namespace gondar::store
