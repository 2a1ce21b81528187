/*
 * Turns the rows of the product listing into the items of one invoice document, saves it as XML
 * and then calls the print callback. run walks the listing from its first row and fillItem
 * converts each row's columns through the helpers below, which throw when a value does not fit its
 * field. The document collection is shared with the owner that passed it in, and each run empties
 * it first.
 */
#include "app/shell/GeneratedNfe.h"

#include "store/platform/WorkingSet.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <stdexcept>

namespace gondar::app {
namespace {

// The name a value's type goes by in the conversion error.
std::string typeName(const store::Value& value) {
    if (value.isNull()) return "Null";
    if (value.isInteger()) return "Int64";
    if (value.isReal()) return "Double";
    return "UnicodeString";
}

// Marked noreturn so that the helpers returning a value can end with this call and need no return
// after it.
[[noreturn]] void cannotConvert(const store::Value& value, const char* into) {
    throw std::runtime_error("Could not convert variant of type (" + typeName(value) + ") into type (" + into + ")");
}

std::string asText(const store::Value& value) {
    if (value.isText()) return value.text();
    if (value.isInteger()) return std::to_string(value.integer());
    if (value.isReal()) return std::to_string(value.real());
    cannotConvert(value, "UnicodeString");
}

// Integers must fit 32 bits. Reals are rounded, halves to the even neighbour in the default
// rounding mode: 2.5 gives 2 and 3.5 gives 4. Text must be a number from start to end, so "12"
// passes while "12 " and "" throw. NaN fails the range comparison and throws too.
int asInteger(const store::Value& value) {
    if (value.isInteger() && value.integer() >= INT32_MIN && value.integer() <= INT32_MAX)
        return static_cast<int>(value.integer());
    if (value.isReal() && std::abs(value.real()) < 2147483647.0) return static_cast<int>(std::nearbyint(value.real()));
    if (value.isText()) {
        const std::string& text = value.text();
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    cannotConvert(value, "Integer");
}

// from_chars ignores the locale and reads only a point as decimal separator: "1.5" passes, while
// "1,5" stops at the comma and throws. The into argument only names the target type in that error.
double asDouble(const store::Value& value, const char* into) {
    if (value.isInteger() || value.isReal()) return value.asDouble();
    if (value.isText()) {
        const std::string& text = value.text();
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return number;
    }
    cannotConvert(value, into);
}

nfe::Currency asCurrency(const store::Value& value) {
    return nfe::Currency::fromDouble(asDouble(value, "Currency"));
}

} // namespace

void GeneratedNfe::run() {
    app::workingSetTrim(view_);
    // The loop below only moves forward, so it has to start from the first row wherever the grid
    // stood.
    listing_.first();
    documents_.Clear();
    nfe::TNFe& nfe = documents_.Add().NFe;
    const int rows = listing_.rowCount();
    for (int n = 0; n < rows; ++n) {
        fillItem(nfe, n + 1);
        listing_.next();
    }
    // Comes after the loop, so a row that does not convert leaves no new folder behind.
    std::filesystem::create_directories(workspace_.folder() / "xml-gerado");

    std::string path;
    // A failure of GerarNFe is held back so that GravarXML still runs; it is thrown again
    // afterwards, which skips the printing and the success message.
    std::exception_ptr generation;
    try {
        path = outputFolder() + std::string(kOutputFile);
        documents_.GerarNFe();
    } catch (...) {
        generation = std::current_exception();
    }
    // The path is empty only when outputFolder itself threw; a failure in GerarNFe comes after it
    // was set.
    if (path.empty()) path = workspace_.local() + std::string(kOutputFile);
    documents_.GravarXML(path);
    if (generation) std::rethrow_exception(generation);
    printDanfe_();
    view_.information(std::to_string(rows) + " produtos em: \n" + path);
    app::workingSetTrim(view_);
}

// One listing row into a new item; the conversions run in the order the fields are filled.
void GeneratedNfe::fillItem(nfe::TNFe& nfe, int number) {
    auto& det = nfe.det.New();
    auto& prod = det.prod;
    prod.nItem = number;
    // The document has a single number, so every row overwrites it and the pNF of the last row
    // stands.
    nfe.ide.nNF = asInteger(listing_.currentValue("pNF"));
    prod.cProd = asText(listing_.currentValue("pCOD"));
    prod.cEAN = asText(listing_.currentValue("pEAN"));
    prod.xProd = asText(listing_.currentValue("pDescricao"));
    prod.EXTIPI.clear();
    prod.uCom = asText(listing_.currentValue("pUND"));
    prod.qCom = asCurrency(listing_.currentValue("pQTD"));
    prod.vUnCom = asDouble(listing_.currentValue("pVunitario"), "Double");
    prod.vProd = asCurrency(listing_.currentValue("pVtotal"));
    prod.cEANTrib = asText(listing_.currentValue("pEAN"));
    prod.uTrib = asText(listing_.currentValue("pUND"));
    prod.qTrib = asCurrency(listing_.currentValue("pQTD"));
    prod.vUnTrib = asDouble(listing_.currentValue("pVunitario"), "Double");
    prod.CFOP = asText(listing_.currentValue("pCFOP"));
    prod.NCM = asText(listing_.currentValue("pNCM"));
    prod.vOutro = prod.vFrete = prod.vSeg = prod.vDesc = nfe::Currency();
    // The item's tax defaults: ICMS 00 of national origin, IPI 00, PIS and COFINS 01.
    det.imposto.ICMS.orig = nfe::TOrigemMercadoria::oeNacional;
    det.imposto.ICMS.CST = nfe::TCSTIcms::cst00;
    det.imposto.ICMS.modBC = nfe::TDeterminacaoBaseIcms::dbiMargemValorAgregado;
}

// The workspace folder, or with "Trata Erro REL" the parent of the program's folder.
std::string GeneratedNfe::outputFolder() const {
    // The pieces are joined as plain text with no separator added, so local() has to end with one.
    std::string folder = workspace_.local();
    if (view_.isChecked("chTrataErro")) folder += std::string("..") + std::filesystem::path::preferred_separator;
    return folder;
}

} // namespace gondar::app
