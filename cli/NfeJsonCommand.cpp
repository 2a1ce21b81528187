// gondar-cli nfe-json FILE...: loads each file into a fresh collection and prints
// {"file": path, "documents": [...], "error": message-or-null} on one line per file; the exit status is 1 when
// any file failed or held no NF-e.
#include "cli/Commands.h"
#include "cli/NfeJson.h"

#include <exception>
#include <ostream>

namespace gondar::cli {

namespace {

using Json = nlohmann::ordered_json;

// The documents of a load that failed end with the one being read when it failed; only those read before it count.
Json fileReport(const std::string& path) {
    nfe::TNotasFiscais notas;
    Json error = nullptr;
    int complete = 0;
    try {
        // A file in which no NF-e is found (empty, not XML, UTF-16, cut short) is a failure for whoever scripts this.
        if (!notas.LoadFromFile(path)) error = "Nenhuma NF-e encontrada no arquivo";
        complete = notas.Count();
    } catch (const std::exception& failure) {
        error = failure.what();
        complete = notas.Count() > 0 ? notas.Count() - 1 : 0;
    }
    Json documents = Json::array();
    for (int i = 0; i < complete; ++i)
        documents.push_back(notaFiscalToJson(notas[i]));
    return {{"file", path}, {"documents", documents}, {"error", error}};
}

} // namespace

int runNfeJson(const Arguments& files, std::ostream& out, std::ostream& err) {
    if (files.empty()) {
        err << "usage: gondar-cli nfe-json FILE...\n";
        return 2;
    }
    int status = 0;
    for (const std::string& path : files) {
        const Json report = fileReport(path);
        if (!report["error"].is_null()) status = 1;
        // Replacing invalid UTF-8 keeps one bad text from losing the whole line.
        out << report.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
    }
    return status;
}

} // namespace gondar::cli
