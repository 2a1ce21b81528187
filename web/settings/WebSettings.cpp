#include "web/settings/WebSettings.h"

#include "store/workspace/AtomicFile.h"

#include <QSettings>
#include <QString>
#include <stdexcept>

namespace gondar::web {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Written by hand rather than through QSettings, which would create a missing folder and sort the keys.
void writeTemplate(const std::filesystem::path& file) {
    std::string text = "[General]\n";
    for (const auto& [key, fallback] : kSettingKeys)
        text.append(key).append("=").append(fallback).append("\n");
    try {
        store::writeFileAtomically(file, text);
    } catch (const std::exception&) {
        // a folder that cannot take the template still runs on the defaults
    }
}

// QSettings reads an unquoted value with commas as a list; a URL's commas belong to it.
std::string text(const QVariant& value) {
    const QString joined = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
    return joined.trimmed().toStdString();
}

} // namespace

WebSettings WebSettings::load(const std::filesystem::path& file) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) writeTemplate(file);
    WebSettings settings;
    settings.file_ = file;
    QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
    for (const auto& [key, fallback] : kSettingKeys)
        settings.values_[std::string(key)] = text(ini.value(q(key), q(fallback)));
    return settings;
}

bool WebSettings::remember(std::string_view key, std::string value) {
    if (this->value(key) == value) return true;
    QSettings ini(QString::fromStdString(file_.string()), QSettings::IniFormat);
    ini.setValue(q(key), q(value));
    set(key, std::move(value));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

std::string WebSettings::value(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

std::string WebSettings::require(std::string_view key) const {
    auto url = value(key);
    if (url.empty())
        throw std::runtime_error("O endereço " + std::string(key) + " não está configurado em " + file_.string() +
                                 ". Preencha-o nesse arquivo, que é lido ao iniciar o programa.");
    return url;
}

} // namespace gondar::web
