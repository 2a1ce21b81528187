/*
 * Keeps a caller-owned list of keys free of repeats and reports each outcome through the progress
 * log; a wrong check digit brings a warning but does not keep the key out.
 */
#include "web/download/KeyList.h"

#include "nfe/key/AccessKey.h"
#include "nfe/key/KeyCharacters.h"
#include "web/text/WebText.h"

#include <algorithm>

namespace gondar::web {

bool hasValidCheckDigit(const std::string& key) {
    return nfe::isValidAccessKey(key);
}

bool completesKey(std::string_view typed) {
    return characterCount(typed) >= kKeyLength;
}

bool addKey(std::vector<std::string>& keys, std::string_view typed, store::Progress& progress) {
    // A key keeps its upper-case letters: an alphanumeric CNPJ puts them in characters 7-18.
    const std::string key = nfe::accessKeyIn(typed);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
        progress.log("Já existe: " + key);
        return false;
    }
    keys.push_back(key);
    progress.log("Chave Add: " + key);
    // Length is tested first, so a key shorter or longer than 44 characters goes in without a
    // check digit warning.
    if (key.size() == kKeyLength && !hasValidCheckDigit(key))
        progress.log("Aviso: o dígito verificador da chave " + key + " não confere; confira a chave antes de baixar.");
    return true;
}

} // namespace gondar::web
