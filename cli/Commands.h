#pragma once
// The subcommands of gondar-cli. Each takes the arguments after its name and returns the exit status.
#include <iosfwd>
#include <string>
#include <vector>

namespace gondar::cli {

using Arguments = std::vector<std::string>;

// nfe-json FILE...: one JSON line per file with the documents read from it (NfeJsonCommand.cpp).
int runNfeJson(const Arguments& files, std::ostream& out, std::ostream& err);

// import --workspace DIR [--limpar-tabela] [--inf-cpl] [--todas-inf]: the product import without a window
// (ImportCommand.cpp).
int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err);

// danfe -o DIR FILE...: one DANFe PDF per document of every file (DanfeCommand.cpp).
int runDanfe(const Arguments& arguments, std::ostream& out, std::ostream& err);

// apagar --workspace DIR [--campo C --valor V], backup --workspace DIR, restaurar --workspace DIR [--manter]:
// the table maintenance without a window (MaintenanceCommands.cpp).
int runApagar(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runBackup(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runRestaurar(const Arguments& arguments, std::ostream& out, std::ostream& err);
// xls --workspace DIR -o FILE: the full listing as an Excel 97-2003 workbook (MaintenanceCommands.cpp).
int runXls(const Arguments& arguments, std::ostream& out, std::ostream& err);

// divergencias --workspace DIR -o FILE.pdf|FILE.csv: the divergence report (DivergenceCommand.cpp).
int runDivergencias(const Arguments& arguments, std::ostream& out, std::ostream& err);
// nfe-xml -o DIR FILE...: every document read and written again with the XML writer (NfeXmlCommand.cpp).
int runNfeXml(const Arguments& arguments, std::ostream& out, std::ostream& err);
// baixar --workspace DIR [KEY...], cnpj --workspace DIR CNPJ, cpf --workspace DIR CPF DD/MM/YYYY: the downloads
// by key and the lookups, with DIR's Gondar.ini (WebCommands.cpp).
int runBaixar(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runCnpj(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runCpf(const Arguments& arguments, std::ostream& out, std::ostream& err);
// assinar --chave PRIVATE.pem --versao X.Y.Z FILE: FILE.sig, the signed manifest of FILE released as that version
// that the self-update checks (SignCommand.cpp).
int runAssinar(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace gondar::cli
