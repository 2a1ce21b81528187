/*
 * Wraps the given parts into one named stream inside an OLE2 container with libgsf. The objects
 * nest, output over the caller's FILE, compound over output and stream over compound, and they are
 * closed from the innermost out. Once output exists, a failed step clears written instead of
 * leaving early, and one check at the end throws.
 */
#include "store/maintenance/xls/CompoundFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <stdexcept>

namespace gondar::store::xls {
namespace {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using GsfPtr = std::unique_ptr<T, Unref>;

// Takes ownership of error, if given, and frees it before throwing.
[[noreturn]] void fail(const std::filesystem::path& file, GError* error) {
    std::string message = "Não foi possível gravar ";
    message += file.string();
    if (error) {
        message += ": ";
        message += error->message;
        g_error_free(error);
    }
    throw std::runtime_error(message);
}

} // namespace

void writeCompoundFile(std::FILE* out, const std::filesystem::path& file, std::string_view streamName,
                       const std::vector<std::string_view>& parts) {
    gsf_init();
    // Given an open stream, libgsf neither resolves a name nor makes a temporary file of its own.
    GsfPtr<GsfOutput> output(gsf_output_stdio_new_FILE(file.c_str(), out, TRUE));
    if (!output) fail(file, nullptr);
    GsfPtr<GsfOutfile> compound(gsf_outfile_msole_new(output.get()));
    // The C call needs a terminated name, which a string_view does not promise.
    const std::string name(streamName);
    GsfPtr<GsfOutput> stream(gsf_outfile_new_child(compound.get(), name.c_str(), FALSE));
    bool written = stream != nullptr;
    for (std::string_view part : parts)
        written = written && gsf_output_write(stream.get(), part.size(), reinterpret_cast<const guint8*>(part.data()));
    // The close stands before "&& written" so that it runs even after a failed write.
    written = stream && gsf_output_close(stream.get()) && written;
    written = gsf_output_close(GSF_OUTPUT(compound.get())) && written;
    // Closing the compound file closes the output under it too; the stream itself stays open.
    if (!gsf_output_is_closed(output.get())) written = gsf_output_close(output.get()) && written;
    if (!written) {
        // The error belongs to output, so fail gets a copy that it may free.
        const GError* reason = gsf_output_error(output.get());
        fail(file, reason ? g_error_copy(reason) : nullptr);
    }
}

} // namespace gondar::store::xls
