#include "store/report/DivergenceCsv.h"

#include "store/listing/CurrencyRounding.h"
#include "store/workspace/AtomicFile.h"

#include <charconv>

namespace gondar::store {
namespace {

std::string withComma(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

// A quantity as its shortest decimal text.
std::string quantity(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return withComma(std::string(buffer, end));
}

// An amount with two decimals, rounded half away from zero on its decimal text.
std::string amount(double value) {
    const auto units = toTenThousandths(value);
    if (!units) return quantity(value);
    const long long magnitude = *units < 0 ? -*units : *units;
    const long long cents = (magnitude + 50) / 100;
    std::string text = (*units < 0 && cents > 0 ? "-" : "") + std::to_string(cents / 100) + ",";
    text += static_cast<char>('0' + cents % 100 / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

// Quoted when it holds the separator, a quote or a line break. A text starting like a formula is led by an
// apostrophe: descriptions come from suppliers' files and must not run as formulas in the spreadsheet.
std::string field(const std::string& text) {
    std::string value = text;
    if (!value.empty() && (value[0] == '=' || value[0] == '+' || value[0] == '-' || value[0] == '@'))
        value.insert(0, 1, '\'');
    if (value.find_first_of(";\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void line(std::string& out, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const auto& f : fields) {
        if (!first) out += ';';
        out += f;
        first = false;
    }
    out += "\r\n";
}

void totals(std::string& out, const std::string& caption, const DivergenceTotals& sums) {
    line(out, {caption, "", "", std::to_string(sums.items) + (sums.items == 1 ? " item" : " itens"), "", "", "", "", "",
               amount(sums.invoicedValue), amount(sums.countedValue), amount(sums.difference())});
}

} // namespace

std::string divergenceCsv(const DivergenceReport& report) {
    std::string out = "\xEF\xBB\xBF";
    line(out, {"NF", "Situação", "Código", "Descrição", "EAN", "Qtd NF", "Qtd contada", "Diferença", "Valor unitário",
               "Valor NF", "Valor contado", "Valor da diferença"});
    for (const auto& invoice : report.invoices) {
        for (const auto& row : invoice.rows)
            line(out, {field(invoice.invoice), divergenceName(row.kind), field(row.code), field(row.description),
                       field(row.ean), quantity(row.invoiced), quantity(row.counted), quantity(row.difference()),
                       amount(row.unitPrice), amount(row.invoiced * row.unitPrice), amount(row.counted * row.unitPrice),
                       amount(row.differenceValue())});
        totals(out, "TOTAL NF " + field(invoice.invoice), invoice.totals);
    }
    totals(out, "TOTAL GERAL", report.overall);
    return out;
}

void writeDivergenceCsv(const DivergenceReport& report, const std::filesystem::path& file) {
    writeFileAtomically(file, divergenceCsv(report));
}

} // namespace gondar::store
