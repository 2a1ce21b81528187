#pragma once
// Operating-system calls of the store live here, so a port touches one place.

namespace gondar::store {

// Asks the system to give back unused memory (best effort, failures ignored).
void releaseWorkingSet();

} // namespace gondar::store
