#pragma once
// Operating-system calls of the store live here, so a port touches one place.

namespace gondar::store {

class View;

// Asks the system to give back unused memory (best effort, failures ignored).
void releaseWorkingSet();

// The trim that closes long operations: release memory, then let the window process pending messages.
void workingSetTrim(View& view);

} // namespace gondar::store
