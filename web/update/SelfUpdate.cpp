#include "web/update/SelfUpdate.h"

#include "web/update/ReplacementChecks.h"
#include "web/update/UpdateSignature.h"

#include <exception>
#include <system_error>

namespace gondar::web {

void SelfUpdate::atualizar1Click() {
    view_.processMessages();
    const std::string url = settings_.require("UrlAtualizacao");
    std::error_code ignored;
    std::filesystem::remove(file(kUpdateSignature), ignored); // an earlier signature must not stand for this file
    if (download_.BaixarArquivoURL(url, file(kUpdateFile), kMaxUpdateBytes)) {
        atualizacao_ = true;
        // a missing one is refused at close
        download_.BaixarArquivoURL(url + ".sig", file(kUpdateSignature), kMaxSignatureFileBytes);
    }
    view_.closeWindow();
}

bool SelfUpdate::swapAtClose() {
    std::error_code unreadable;
    if (!atualizacao_ || !std::filesystem::exists(file(kUpdateFile), unreadable)) return false;
    atualizacao_ = false; // a failed check is shown once; the next close attempt goes through
    if (verifyUpdate(file(kUpdateFile), file(kUpdateSignature), trust_.publicKeyPem) != Verdict::Valid) {
        discardUpdate();
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(file(kUpdateSignature), ignored);
    try {
        replaceExecutable();
    } catch (const ReplacementError&) {
        startExecutable(); // started whatever the replacement did, before the error is shown
        throw;
    }
    return true;
}

void SelfUpdate::replaceExecutable() const {
    const auto executable = file(platform::kExecutableName);
    checkReplacement(executable, file(kUpdateFile), file(kPreviousExecutable));
    // Only a verified file is made executable; one that cannot be never takes the executable's place.
    if (platform::makeExecutable(file(kUpdateFile)))
        platform::replaceWithBackup(executable, file(kUpdateFile), file(kPreviousExecutable));
}

void SelfUpdate::startExecutable() const {
    trust_.start(file(platform::kExecutableName));
}

void SelfUpdate::discardUpdate() const {
    std::error_code ignored;
    std::filesystem::remove(file(kUpdateFile), ignored);
    std::filesystem::remove(file(kUpdateSignature), ignored);
}

void SelfUpdate::removePreviousExecutable() const {
    std::error_code ignored;
    std::filesystem::remove(file(kPreviousExecutable), ignored);
}

} // namespace gondar::web
