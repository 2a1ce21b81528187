/*
 * Exposes the template's byte array as a view with explicit size, copying nothing; zero bytes
 * don't end it.
 */
#include "resources/ReportTemplate.h"

#include <cstddef>

namespace gondar::resources {

extern const unsigned char kReportTemplate[];
extern const std::size_t kReportTemplateSize;

std::string_view reportTemplate() {
    return {reinterpret_cast<const char*>(kReportTemplate), kReportTemplateSize};
}

} // namespace gondar::resources
