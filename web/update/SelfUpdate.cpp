/*
 * Carries an update from download to installation. download() puts the file and its signature in
 * the workspace, swapAtClose() verifies them and hands over to replaceExecutable(), and
 * removePreviousExecutable() clears the backup at a later start. The flag atualizacao_ links the
 * first two: only a completed download in this run sets it, so a file left by an earlier run does
 * not start a swap by itself. Verification comes before the file is made executable or moved.
 */
#include "web/update/SelfUpdate.h"

#include "web/update/ReplacementChecks.h"
#include "web/update/UpdateAddress.h"
#include "web/update/UpdateSignature.h"

#include <exception>
#include <stdexcept>
#include <system_error>

namespace gondar::web {
namespace {

// The text completes the sentence built in swapAtClose, which adds the full stop, so each reason
// starts in lower case and ends without one.
std::string refusalReason(Verdict verdict, const std::string& runningVersion) {
    switch (verdict) {
    case Verdict::Valid:
        return {};
    case Verdict::Unreadable:
        return "o arquivo baixado não pôde ser lido";
    case Verdict::TooLarge:
        return "o arquivo baixado passa de 512 MiB";
    case Verdict::NoSignature:
        return "não veio a assinatura";
    case Verdict::MalformedSignature:
        return "a assinatura não está no formato esperado";
    case Verdict::WrongSignature:
        return "a assinatura não é do publicador ou foi alterada";
    case Verdict::UnusableKey:
        return "a chave do publicador não pôde ser usada";
    case Verdict::OtherProduct:
        return "a assinatura é de outro programa";
    case Verdict::NotNewer:
        return "a versão publicada não é mais nova que a versão em uso (" + runningVersion + ")";
    case Verdict::WrongSize:
        return "o tamanho do arquivo não é o assinado";
    case Verdict::WrongDigest:
        return "o conteúdo do arquivo não é o assinado";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about a verdict that has no case.
    return "motivo desconhecido";
}

} // namespace

UpdateVerdict SelfUpdate::download() {
    // A missing or unsuitable address throws before the old signature is removed or a request is
    // made.
    const std::string url = settings_.require("UrlAtualizacao");
    if (!isUpdateAddress(url))
        throw std::runtime_error("O endereço UrlAtualizacao (" + url + ") em " + settings_.file().string() +
                                 " não é https: a atualização só é baixada por conexão segura. Corrija-o nesse "
                                 "arquivo, que é lido ao iniciar o programa.");
    std::error_code ignored;
    std::filesystem::remove(file(kUpdateSignature), ignored); // an earlier signature must not stand for this file
    if (!download_.BaixarArquivoURL(url, file(kUpdateFile), kMaxUpdateBytes, Redirects::HttpsOnly)) return {};
    // Set before the signature is fetched, whose result is not looked at, so an update without its
    // signature still reaches the check at close.
    atualizacao_ = true;
    // a missing one is refused at close
    download_.BaixarArquivoURL(url + ".sig", file(kUpdateSignature), kMaxSignatureFileBytes, Redirects::HttpsOnly);
    return {UpdateVerdict::Kind::Downloaded, {}};
}

UpdateVerdict SelfUpdate::swapAtClose() {
    std::error_code unreadable;
    if (!atualizacao_ || !std::filesystem::exists(file(kUpdateFile), unreadable)) return {};
    atualizacao_ = false; // a failed check is shown once; the next close attempt goes through
    // Checked now rather than after the download, so the verdict is about the file as it lies on
    // disk shortly before the swap.
    const Verdict verdict =
        verifyUpdate(file(kUpdateFile), file(kUpdateSignature), trust_.publicKeyPem, trust_.runningVersion);
    if (verdict != Verdict::Valid) {
        discardUpdate();
        return {UpdateVerdict::Kind::Refused,
                "Atualização recusada e apagada: " + refusalReason(verdict, trust_.runningVersion) + "."};
    }
    std::error_code ignored;
    std::filesystem::remove(file(kUpdateSignature), ignored);
    try {
        replaceExecutable();
    } catch (const ReplacementError&) {
        startExecutable(); // started whatever the replacement did, before the error is shown
        throw;
    }
    return {UpdateVerdict::Kind::Installed, {}};
}

void SelfUpdate::replaceExecutable() const {
    const auto executable = file(platform::kExecutableName);
    // Throws ReplacementError before a file has been changed, so what swapAtClose then starts is
    // still the old executable.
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
    // Having no backup to remove is normal and, like a failed removal, raises no error.
    std::filesystem::remove(file(kPreviousExecutable), ignored);
}

} // namespace gondar::web
