#include "store/report/DivergenceCsv.h"

#include "store/workspace/AtomicFile.h"

#include <string_view>

namespace gondar::store {
namespace {

// A number held in units of 10^-scale, written with `decimals` of its decimals (those dropped are zeros) and a comma.
std::string decimal(std::int64_t units, int scale, int decimals) {
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::uint64_t power = 1;
    for (int i = 0; i < scale; ++i)
        power *= 10;
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / power);
    if (decimals == 0) return text;
    std::string fraction = std::to_string(magnitude % power);
    fraction.insert(0, static_cast<std::size_t>(scale) - fraction.size(), '0');
    return text + "," + fraction.substr(0, static_cast<std::size_t>(decimals));
}

// A quantity with the decimals it has, none when whole.
std::string quantity(std::int64_t tenThousandths) {
    return decimal(tenThousandths, 4, decimalsOf(tenThousandths, 0));
}

// A unit price with two decimals, or up to four where it has them.
std::string unitPrice(std::int64_t tenThousandths) {
    return decimal(tenThousandths, 4, decimalsOf(tenThousandths, 2));
}

std::string amount(std::int64_t cents) {
    return decimal(cents, 2, 2);
}

// Quoted when it holds the separator, a quote or a line break. A text starting like a formula is led by an
// apostrophe: descriptions come from suppliers' files and must not run as formulas in the spreadsheet, and a
// spreadsheet skips a leading tab or carriage return before it reads one. Numbers never pass here: a negative
// difference stays a number.
std::string field(const std::string& text) {
    std::string value = text;
    if (!value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos)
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
               amount(sums.invoicedValue), amount(sums.countedValue), amount(sums.differenceValue)});
}

void row(std::string& out, const std::string& invoice, const DivergentRow& row) {
    // A row never counted has no counted quantity; its values count it as nothing received.
    const bool counted = row.kind != Divergence::NotCounted;
    line(out,
         {invoice, divergenceName(row.kind), field(row.code), field(row.description), field(row.ean),
          quantity(row.invoiced), counted ? quantity(row.counted) : "", quantity(row.difference()),
          unitPrice(row.unitPrice), amount(row.invoicedValue), amount(row.countedValue), amount(row.differenceValue)});
}

} // namespace

std::string divergenceCsv(const DivergenceReport& report) {
    std::string out = "\xEF\xBB\xBF";
    line(out, {"NF", "Situação", "Código", "Descrição", "EAN", "Qtd NF", "Qtd contada", "Diferença", "Valor unitário",
               "Valor NF", "Valor contado", "Valor da diferença"});
    for (const auto& invoice : report.invoices) {
        const std::string number = field(invoice.invoice);
        for (const auto& divergent : invoice.rows)
            row(out, number, divergent);
        totals(out, field("TOTAL NF " + invoice.invoice), invoice.totals);
    }
    totals(out, "TOTAL GERAL", report.overall);
    line(out, {field(kDivergenceValuesNote)});
    if (report.lots.empty()) return out;
    out += "\r\n";
    line(out, {kLotSectionTitle});
    line(out, {"NF", "Código", "Descrição", "EAN", "Lote lido", "Validade lida", "Divergência"});
    for (const auto& lot : report.lots)
        line(out, {field(lot.invoice), field(lot.code), field(lot.description), field(lot.ean), field(lot.lot),
                   field(shownExpiry(lot.expiry)), field(lot.reason)});
    return out;
}

void writeDivergenceCsv(const DivergenceReport& report, const std::filesystem::path& file) {
    writeFileAtomically(file, divergenceCsv(report));
}

} // namespace gondar::store
