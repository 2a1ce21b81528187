#pragma once

namespace gondar::app {

// A control that shows one field of a lookup record (company or person), by the names of both.
struct RecordField {
    const char* control;
    const char* field;
};

} // namespace gondar::app
