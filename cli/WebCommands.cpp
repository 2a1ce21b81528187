// baixar, cnpj and cpf: the downloads by key and the two lookups of the window, on a workspace and its Gondar.ini.
// Standard output carries only the results (files written, records); messages and log lines go to standard error.
#include "cli/Commands.h"
#include "cli/StreamProgress.h"
#include "store/progress/Progress.h"
#include "store/workspace/HistoryFile.h"
#include "store/workspace/Workspace.h"
#include "web/cnpj/CompanyLookup.h"
#include "web/cpf/PersonLookup.h"
#include "web/download/NfeDownload.h"
#include "web/http/CurlClient.h"

#include <QLocale>
#include <filesystem>
#include <optional>
#include <ostream>

namespace gondar::cli {
namespace {

// When --workspace is repeated, the last value wins; rest keeps the remaining arguments in the
// order they were typed.
struct WebOptions {
    std::string workspace;
    Arguments rest;
};

// Accepts --workspace anywhere among the arguments. An unknown option is not refused here: it
// lands in rest like a plain value, so the commands with a fixed number of arguments reject it by
// their count.
std::optional<WebOptions> parseOptions(const Arguments& arguments) {
    WebOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The bound check keeps ++i inside the list. A --workspace in last place has no value and
        // goes to rest, so with no earlier one the result is nullopt.
        if (arguments[i] == "--workspace" && i + 1 < arguments.size())
            options.workspace = arguments[++i];
        else
            options.rest.push_back(arguments[i]);
    }
    // An empty value, as in --workspace "", counts as a missing option.
    if (options.workspace.empty()) return std::nullopt;
    return options;
}

// Writes the record on one line (indent -1) with its fields in insertion order and UTF-8 left
// unescaped. Invalid bytes are replaced; the default handler would throw instead.
void printJson(const nlohmann::ordered_json& record, std::ostream& out) {
    out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// Runs the command's body; an error goes to standard error with status 1.
template <class Body> int guarded(std::ostream& err, Body body) {
    // The body runs before this returns, so lambdas may capture the caller's locals by reference.
    try {
        return body();
    } catch (const std::exception& error) {
        err << error.what() << '\n';
        return 1;
    }
}

} // namespace

int runBaixar(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments);
    if (!options) {
        err << "uso: gondar-cli baixar --workspace DIR [CHAVE...]\n";
        return 2;
    }
    // Status 1 means either an exception or at least one key not written; 2 is kept for wrong
    // usage.
    return guarded(err, [&] {
        const store::Workspace workspace(options->workspace);
        const auto settings = store::Settings::load(workspace.file("Gondar.ini"));
        web::CurlClient http;
        std::vector<std::string> keys = options->rest;
        // Chaves.txt is consulted only when no key was typed; typed keys replace the file's list
        // and are not added to it.
        if (keys.empty() && std::filesystem::exists(workspace.file("Chaves.txt")))
            keys = store::readHistoryFile(workspace.file("Chaves.txt")).entries;
        StreamProgress progress(err);
        web::NfeDownload download(workspace, settings, http);
        bool allWritten = true;
        for (const auto& result : download.downloadKeys(keys, progress)) {
            if (result.written()) {
                out << result.file.string() << '\n';
            } else {
                // A result without a key is reported by its entry, so the message still identifies
                // what failed.
                err << "Falha ao baixar a chave " << (result.key.empty() ? result.entry : result.key) << '\n';
                allWritten = false;
            }
        }
        // One failure makes the status 1 although the paths of the other keys were printed: two
        // written out of three still gives 1.
        return allWritten ? 0 : 1;
    });
}

int runCnpj(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments);
    if (!options || options->rest.size() != 1) {
        err << "uso: gondar-cli cnpj --workspace DIR CNPJ\n";
        return 2;
    }
    return guarded(err, [&] {
        const store::Workspace workspace(options->workspace);
        const auto settings = store::Settings::load(workspace.file("Gondar.ini"));
        web::CurlClient http;
        StreamProgress progress(err);
        const web::CompanyLookup lookup(settings, http);
        // The lookup finishes before anything is printed, so an error leaves standard output
        // empty.
        printJson(web::companyJson(lookup.lookUp(options->rest[0], progress)), out);
        return 0;
    });
}

int runCpf(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(arguments);
    // Both values are required and are taken by position, CPF first and then the date.
    if (!options || options->rest.size() != 2) {
        err << "uso: gondar-cli cpf --workspace DIR CPF DD/MM/AAAA\n";
        return 2;
    }
    return guarded(err, [&] {
        const store::Workspace workspace(options->workspace);
        const auto settings = store::Settings::load(workspace.file("Gondar.ini"));
        web::CurlClient http;
        StreamProgress progress(err);
        // The birth date is given as DD/MM/YYYY whatever the machine's settings.
        const web::PersonLookup lookup(settings, http, QLocale(QLocale::Portuguese, QLocale::Brazil));
        printJson(lookup.lookUp(options->rest[0], options->rest[1], progress).fields, out);
        return 0;
    });
}

} // namespace gondar::cli
