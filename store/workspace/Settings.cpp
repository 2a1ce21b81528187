#include "store/workspace/Settings.h"

#include "store/workspace/AtomicFile.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <system_error>

namespace gondar::store {
namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString pathOf(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// QSettings reads an unquoted value with commas as a list; the commas of a URL or a connection string belong to
// the value, so the pieces are joined again. The one place a value leaves the file.
std::string valueText(const QVariant& value) {
    const QString joined = value.typeId() == QMetaType::QStringList ? value.toStringList().join(',') : value.toString();
    return joined.trimmed().toStdString();
}

// Written by hand rather than through QSettings, which would create a missing folder and sort the keys.
void writeTemplate(const std::filesystem::path& file) {
    std::string text = "[General]\n";
    for (const auto& [key, fallback] : kSettingKeys)
        text.append(key).append("=").append(fallback).append("\n");
    try {
        writeFileAtomically(file, text);
    } catch (const std::exception&) {
        // a folder that cannot take the template still runs on the defaults
    }
}

} // namespace

Settings Settings::read(const std::filesystem::path& file) {
    Settings settings;
    settings.file_ = file;
    for (const auto& [key, fallback] : kSettingKeys)
        settings.values_[std::string(key)] = std::string(fallback);
    std::error_code unreadable;
    if (!std::filesystem::exists(file, unreadable)) return settings;
    const QSettings ini(pathOf(file), QSettings::IniFormat);
    for (const QString& key : ini.allKeys())
        settings.values_[key.toStdString()] = valueText(ini.value(key));
    return settings;
}

Settings Settings::load(const std::filesystem::path& file) {
    std::error_code unreadable;
    if (!std::filesystem::exists(file, unreadable)) writeTemplate(file);
    return read(file);
}

bool Settings::remember(std::string_view key, std::string value) {
    if (this->value(key) == value) return true;
    QSettings ini(pathOf(file_), QSettings::IniFormat);
    ini.setValue(q(key), q(value));
    set(key, std::move(value));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

std::string Settings::value(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

std::string Settings::require(std::string_view key) const {
    auto url = value(key);
    if (url.empty())
        throw std::runtime_error("O endereço " + std::string(key) + " não está configurado em " + file_.string() +
                                 ". Preencha-o nesse arquivo, que é lido ao iniciar o programa.");
    return url;
}

} // namespace gondar::store
