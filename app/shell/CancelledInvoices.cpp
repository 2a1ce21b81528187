#include "app/shell/CancelledInvoices.h"

#include <algorithm>

namespace gondar::app {
namespace {

constexpr std::size_t kMostListed = 20; // more would not fit a box on the screen; the log has them all

std::string lineOf(const store::CancelledInvoice& invoice) {
    std::string issuer = invoice.issuer.empty() ? "emitente não informado" : invoice.issuer;
    if (!invoice.issuerId.empty()) issuer += " (" + invoice.issuerId + ")";
    return "NF-e nº " + std::to_string(invoice.number) + " — " + issuer + " — protocolo " +
           (invoice.protocol.empty() ? "não informado" : invoice.protocol);
}

} // namespace

std::string cancelledInvoicesMessage(std::vector<store::CancelledInvoice> cancelled) {
    // By number, as the receiver looks them up on the paper invoices; the folder lists files in no useful order.
    std::stable_sort(cancelled.begin(), cancelled.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    std::string message = cancelled.size() == 1 ? "ATENÇÃO: 1 NF-e CANCELADA entre os XMLs importados:\n\n"
                                                : "ATENÇÃO: " + std::to_string(cancelled.size()) +
                                                      " NF-e CANCELADAS entre os XMLs importados:\n\n";
    for (std::size_t i = 0; i < cancelled.size() && i < kMostListed; ++i)
        message += lineOf(cancelled[i]) + "\n";
    if (cancelled.size() > kMostListed)
        message += "… e mais " + std::to_string(cancelled.size() - kMostListed) + " (veja o log)\n";
    return message + "\nOs itens dessas notas foram importados; confira antes de receber a mercadoria.";
}

} // namespace gondar::app
