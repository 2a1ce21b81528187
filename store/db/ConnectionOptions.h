#pragma once
// A PostgreSQL connection string as libpq itself reads it (a URI or key=value words, with percent escapes and
// quotes resolved), so that a check sees what a connection would use, however it is spelled.
#include <map>
#include <string>

namespace gondar::store {

// The options written in a connection string, by libpq's keyword; options left out are absent.
using ConnectionOptions = std::map<std::string, std::string>;

// Throws DatabaseError with libpq's reason when libpq cannot read the string. The parts of the string libpq
// quotes in its reason are left out: they may hold a password.
ConnectionOptions connectionOptions(const std::string& connection);

// True when the options give a password (the SSL key's too), also inside a database name that is itself a
// connection string.
bool givesPassword(const ConnectionOptions& options);

// Where the options lead, for a message: "servidor S, porta P, banco B, usuário U", only the parts given and
// nothing else of the string.
std::string connectionPlace(const ConnectionOptions& options);

} // namespace gondar::store
