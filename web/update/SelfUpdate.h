#pragma once
// The self-update: the new executable and its signature are downloaded beside the running one; at close a verified
// update takes the executable's place and is started; the next start removes the previous executable.
#include "store/workspace/Settings.h"
#include "store/workspace/Workspace.h"
#include "web/download/NfeDownload.h"
#include "web/update/PublisherKey.h"
#include "web/update/ReleaseVersion.h"
#include "web/update/UpdateManifest.h"
#include "web/update/UpdatePlatform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace gondar::web {

inline constexpr const char* kUpdateFile = "Xml.app";
inline constexpr const char* kUpdateSignature = "Xml.app.sig";
inline constexpr const char* kPreviousExecutable = "Xml.old";

// Whose signature an update must carry, how a new version is started, and which version runs; the program uses
// the publisher's key and its own version.
struct UpdateTrust {
    std::string publicKeyPem = std::string(kPublisherPublicKey);
    std::function<void(const std::filesystem::path&)> start = platform::startDetached;
    std::string runningVersion = std::string(programVersion());
};

// Where an update stands after a step.
struct UpdateVerdict {
    enum class Kind {
        NoUpdate,   // nothing came, or nothing is waiting to be swapped
        Downloaded, // a new executable came and waits for the close
        Refused,    // the one that came is not the publisher's newer version: deleted
        Installed,  // it took the executable's place; the new version is to be started
    };
    Kind kind = Kind::NoUpdate;
    std::string message; // a refusal's: "Atualização recusada e apagada: <reason>."
};

class SelfUpdate {
public:
    SelfUpdate(const store::Workspace& workspace, const store::Settings& settings, NfeDownload& download,
               UpdateTrust trust = {})
        : workspace_(workspace), settings_(settings), download_(download), trust_(std::move(trust)) {}

    // UrlAtualizacao into Xml.app and UrlAtualizacao + ".sig" into Xml.app.sig: Downloaded when the executable came,
    // NoUpdate when it did not. Both come over https only, redirects included. Without UrlAtualizacao, or with one
    // that is not https (plain http only to this machine), it throws a message naming the key and Gondar.ini, and
    // nothing is downloaded.
    UpdateVerdict download();

    // The first step of the close query, once per download. An update without the publisher's valid signature of
    // this very file as a newer version of the program is deleted with its signature and Refused with the reason.
    // A signed one becomes executable and takes the place of the executable, which is kept as Xml.old: Installed,
    // to be started once the close has saved the lists. A failed check of the replacement starts the executable at
    // once and then throws ReplacementError, which abandons the close.
    UpdateVerdict swapAtClose();
    void startExecutable() const;

    // At every start: the executable replaced by an earlier swap goes; while still in use it stays for a later start.
    void removePreviousExecutable() const;

    bool atualizacao() const { return atualizacao_; }

private:
    std::filesystem::path file(std::string_view name) const { return workspace_.file(std::string(name)); }
    void discardUpdate() const;
    void replaceExecutable() const;

    const store::Workspace& workspace_;
    const store::Settings& settings_;
    NfeDownload& download_;
    UpdateTrust trust_;
    bool atualizacao_ = false;
};

} // namespace gondar::web
