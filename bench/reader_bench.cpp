// The NF-e reader against a full DOM parse of the same files with pugixml, in the same run, both loading from the
// file as the program does (the files sit in the page cache after the first run):
//  - throughput over the genuine sample corpus;
//  - one synthetic NF-e with 990 items (the most an NF-e may hold), and the same with 10 items, whose cost per item
//    must match: the reader has to stay linear in the number of items.
//  - the same documents with the consumption-tax reform's IBS and CBS on every item and in the totals, whose cost
//    per item may be at most 1.2x that of the documents without them; pugixml's own ratio on the same pair, whose
//    cost follows the bytes and tags alone, is printed beside it.
//  - a file of 1,000,000 character references against one of 10,000, whose cost per byte must match;
//  - the peak heap of reading the 990-item document against that of a pugixml DOM of the same file (at most 2x).
// The ratios are printed at the end.
#include "nfe/model/NotasFiscais.h"

#include <benchmark/benchmark.h>
#ifdef GONDAR_HAVE_PUGIXML // set by the build when the package is found
#include <pugixml.hpp>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Every heap block of the program carries its size in front, so the bytes in use and their peak are known.
namespace heap {
std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = inUse.fetch_add(size) + size;
    for (std::size_t seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block + kHeader;
}
void release(void* pointer) {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    inUse.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}
// The peak of the bytes in use while `work` runs, above what was in use before it.
template <typename Work> std::size_t peakOf(Work work) {
    const std::size_t before = inUse.load();
    peak.store(before);
    work();
    return peak.load() - before;
}
} // namespace heap

void* operator new(std::size_t size) {
    if (void* p = heap::allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    heap::release(p);
}
void operator delete[](void* p) noexcept {
    heap::release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    heap::release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    heap::release(p);
}

namespace {

std::vector<std::string> samplePaths() {
    std::vector<std::string> paths;
    const std::filesystem::path folder = std::filesystem::path(GONDAR_TESTDATA_DIR) / "nfe";
    if (!std::filesystem::is_directory(folder)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".xml") paths.push_back(entry.path().string());
    return paths;
}

const std::vector<std::string>& corpus() {
    static const std::vector<std::string> paths = samplePaths();
    return paths;
}

std::size_t corpusBytes() {
    std::size_t total = 0;
    for (const auto& path : corpus())
        total += std::filesystem::file_size(path);
    return total;
}

// The IBS and CBS of an item as invoices carry them in 2026 (test rates of 0.1% and 0.9%).
constexpr const char* kIbsCbsItem =
    "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>126.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
    "<vIBSUF>0.13</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun>"
    "<vIBS>0.13</vIBS><gCBS><pCBS>0.9000</pCBS><vCBS>1.13</vCBS></gCBS></gIBSCBS></IBSCBS>";

std::string syntheticItem(int n, bool reform) {
    const std::string i = std::to_string(n);
    return "<det nItem=\"" + i + "\"><prod><cProd>PRD" + i +
           "</cProd><cEAN>7891234567895</cEAN>"
           "<xProd>PRODUTO DE TESTE NUMERO " +
           i +
           " COM DESCRI&#199;&#195;O LONGA &amp; DETALHADA</xProd>"
           "<NCM>84713012</NCM><CEST>2106400</CEST><CFOP>5102</CFOP><uCom>UN</uCom><qCom>12.0000</qCom>"
           "<vUnCom>10.5000000000</vUnCom><vProd>126.00</vProd><cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib>"
           "<qTrib>12.0000</qTrib><vUnTrib>10.5000000000</vUnTrib><vDesc>1.00</vDesc><indTot>1</indTot>"
           "<xPed>PED-99</xPed><nItemPed>" +
           i +
           "</nItemPed></prod>"
           "<imposto><vTotTrib>30.12</vTotTrib><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
           "<vBC>126.00</vBC><pICMS>18.0000</pICMS><vICMS>22.68</vICMS></ICMS00></ICMS>"
           "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>126.00</vBC><pIPI>5.0000</pIPI><vIPI>6.30</vIPI>"
           "</IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>126.00</vBC><pPIS>1.6500</pPIS><vPIS>2.08</vPIS>"
           "</PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>126.00</vBC><pCOFINS>7.6000</pCOFINS>"
           "<vCOFINS>9.58</vCOFINS></COFINSAliq></COFINS>" +
           std::string(reform ? kIbsCbsItem : "") + "</imposto><infAdProd>LOTE " + i + "</infAdProd></det>\r\n";
}

// A signed-looking nfeProc with `items` items and the groups a real invoice carries around them.
std::string syntheticNFe(int items, bool reform) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
        "<infNFe Id=\"NFe35230712345678000195550010000012341000056786\" versao=\"4.00\"><ide><cUF>35</cUF>"
        "<cNF>00005678</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie><nNF>1234</nNF>"
        "<dhEmi>2023-07-20T10:15:30-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG>"
        "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>6</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe>"
        "<indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide>"
        "<emit><CNPJ>12345678000195</CNPJ><xNome>EMPRESA EMITENTE LTDA</xNome><enderEmit><xLgr>RUA A</xLgr>"
        "<nro>1</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>01001000</CEP></enderEmit><IE>111222333444</IE><CRT>3</CRT></emit>"
        "<dest><CNPJ>99888777000166</CNPJ><xNome>EMPRESA DESTINATARIA LTDA</xNome><enderDest>"
        "<xLgr>RUA B</xLgr><nro>2</nro><xBairro>BAIRRO</xBairro><cMun>3304557</cMun><xMun>RIO</xMun>"
        "<UF>RJ</UF></enderDest><indIEDest>1</indIEDest><IE>123456</IE></dest>\r\n";
    for (int n = 1; n <= items; ++n)
        xml += syntheticItem(n, reform);
    xml += "<total><ICMSTot><vBC>1.00</vBC><vICMS>1.00</vICMS><vProd>1.00</vProd><vNF>1.00</vNF></ICMSTot>";
    if (reform)
        xml += "<IBSCBSTot><vBCIBSCBS>1.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0</vDif><vDevTrib>0</vDevTrib>"
               "<vIBSUF>1.00</vIBSUF></gIBSUF><gIBSMun><vDif>0</vDif><vDevTrib>0</vDevTrib><vIBSMun>0</vIBSMun>"
               "</gIBSMun><vIBS>1.00</vIBS><vCredPres>0</vCredPres><vCredPresCondSus>0</vCredPresCondSus></gIBS>"
               "<gCBS><vDif>0</vDif><vDevTrib>0</vDevTrib><vCBS>1.00</vCBS><vCredPres>0</vCredPres>"
               "<vCredPresCondSus>0</vCredPresCondSus></gCBS></IBSCBSTot><vNFTot>3.00</vNFTot>";
    xml +=
        "</total>"
        "<transp><modFrete>0</modFrete><vol><qVol>10</qVol><esp>CAIXA</esp><pesoL>10.000</pesoL></vol></transp>"
        "<cobr><fat><nFat>1</nFat><vLiq>1.00</vLiq></fat><dup><nDup>001</nDup><dVenc>2023-08-20</dVenc>"
        "<vDup>1.00</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>1.00</vPag></detPag></pag>"
        "<infAdic><infCpl>PEDIDO 99</infCpl></infAdic></infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
        "<SignedInfo><Reference URI=\"#NFe35230712345678000195550010000012341000056786\"><DigestValue>ZGln"
        "</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue></Signature></NFe>"
        "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>35230712345678000195550010000012341000056786"
        "</chNFe><dhRecbto>2023-07-20T10:20:05-03:00</dhRecbto><nProt>135230000012345</nProt><cStat>100</cStat>"
        "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
    return xml;
}

// The synthetic document of `items` items, with the reform's groups or without, written once to a temporary file;
// its path.
const std::string& synthetic(int items, bool reform = false) {
    static std::map<std::pair<int, bool>, std::string> paths;
    auto [at, added] = paths.try_emplace({items, reform});
    if (added) {
        const auto path = std::filesystem::temp_directory_path() /
                          ("gondar_bench_nfe_" + std::string(reform ? "reform_" : "") + std::to_string(items) + ".xml");
        std::ofstream(path, std::ios::binary) << syntheticNFe(items, reform);
        at->second = path.string();
    }
    return at->second;
}

// A one-item NF-e whose description is `count` character references (hexadecimal, decimal and named in turn).
std::string referencesNFe(int count) {
    std::string description;
    description.reserve(static_cast<std::size_t>(count) * 6);
    constexpr const char* kReferences[] = {"&#x41;", "&#233;", "&amp;"};
    for (int i = 0; i < count; ++i)
        description += kReferences[i % 3];
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe><infNFe "
           "Id=\"NFe35230712345678000195550010000012341000056786\" "
           "versao=\"4.00\"><det nItem=\"1\"><prod><cProd>1</cProd><xProd>" +
           description + "</xProd></prod></det><total/></infNFe></NFe>";
}

const std::string& referencesFile(int count) {
    static std::map<int, std::string> paths;
    auto [at, added] = paths.try_emplace(count);
    if (added) {
        const auto path =
            std::filesystem::temp_directory_path() / ("gondar_bench_refs_" + std::to_string(count) + ".xml");
        std::ofstream(path, std::ios::binary) << referencesNFe(count);
        at->second = path.string();
    }
    return at->second;
}

void readerLoad(const std::string& path, int expectedItems) {
    gondar::nfe::TNotasFiscais notas;
    notas.LoadFromFile(path);
    if (expectedItems >= 0 && (notas.Count() != 1 || notas[0].NFe.det.Count() != expectedItems))
        std::abort(); // the benchmark would be measuring something else
    benchmark::DoNotOptimize(notas);
}

void BM_ReaderCorpus(benchmark::State& state) {
    if (corpus().empty()) state.SkipWithError("sample corpus not found");
    for (auto _ : state)
        for (const auto& path : corpus())
            readerLoad(path, -1);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpusBytes()));
}

void BM_ReaderSynthetic(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const std::string& path = synthetic(items);
    for (auto _ : state)
        readerLoad(path, items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_ReaderSyntheticReform(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const std::string& path = synthetic(items, true);
    for (auto _ : state)
        readerLoad(path, items);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
    state.SetItemsProcessed(state.iterations() * items);
}

void BM_ReaderReferences(benchmark::State& state) {
    const std::string& path = referencesFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        readerLoad(path, 1);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReaderReferences)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

#ifdef GONDAR_HAVE_PUGIXML
void pugixmlParse(const std::string& path) {
    pugi::xml_document document;
    const auto result = document.load_file(path.c_str());
    if (!result) std::abort();
    benchmark::DoNotOptimize(document);
}

void BM_PugixmlCorpus(benchmark::State& state) {
    if (corpus().empty()) state.SkipWithError("sample corpus not found");
    for (auto _ : state)
        for (const auto& path : corpus())
            pugixmlParse(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpusBytes()));
}

void BM_PugixmlSynthetic(benchmark::State& state) {
    const std::string& path = synthetic(static_cast<int>(state.range(0)));
    for (auto _ : state)
        pugixmlParse(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
void BM_PugixmlSyntheticReform(benchmark::State& state) {
    const std::string& path = synthetic(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        pugixmlParse(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_PugixmlCorpus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlSynthetic)->Arg(990)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PugixmlSyntheticReform)->Arg(990)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_ReaderCorpus)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderSynthetic)->Arg(990)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReaderSyntheticReform)->Arg(990)->Arg(10)->Unit(benchmark::kMicrosecond);

// Keeps the best time per iteration of every benchmark over its repetitions (the machines are shared and noisy),
// to print the ratios once all have run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const double perIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto [at, added] = seconds.try_emplace(run.run_name.str(), perIteration);
            if (!added) at->second = std::min(at->second, perIteration);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

void printRatio(const RecordingReporter& reporter, const char* what, const std::string& ours,
                const std::string& reference) {
    const auto a = reporter.seconds.find(ours);
    const auto b = reporter.seconds.find(reference);
    if (a == reporter.seconds.end() || b == reporter.seconds.end()) {
        std::printf("%-44s (not measured)\n", what);
        return;
    }
    std::printf("%-44s reader %10.1f us   pugixml %10.1f us   ratio %6.2f\n", what, a->second * 1e6, b->second * 1e6,
                a->second / b->second);
}

// The cost per byte of the large file against the small one's.
void printPerByte(const RecordingReporter& reporter, const char* what, const std::string& large,
                  const std::string& small, double largeBytes, double smallBytes) {
    const auto a = reporter.seconds.find(large);
    const auto b = reporter.seconds.find(small);
    if (a == reporter.seconds.end() || b == reporter.seconds.end()) return;
    const double perByteLarge = a->second / largeBytes, perByteSmall = b->second / smallBytes;
    std::printf("%-44s %.2f ns/byte large, %.2f ns/byte small, ratio %.2f (at most 1.5: linear)\n", what,
                perByteLarge * 1e9, perByteSmall * 1e9, perByteLarge / perByteSmall);
}

// Peak heap of reading the 990-item document, first in the process (the tag index's storage is allocated then too).
void printPeakMemory() {
    const std::string& path = synthetic(990);
    const std::size_t reader = heap::peakOf([&] { readerLoad(path, 990); });
#ifdef GONDAR_HAVE_PUGIXML
    pugi::set_memory_management_functions(heap::allocate, heap::release);
    const std::size_t dom = heap::peakOf([&] { pugixmlParse(path); });
    std::printf("peak heap, 990-item NF-e (%zu KB file): reader %zu KB, pugixml DOM %zu KB, ratio %.2f (at most 2)\n",
                static_cast<std::size_t>(std::filesystem::file_size(path) / 1024), reader / 1024, dom / 1024,
                static_cast<double>(reader) / static_cast<double>(dom));
#else
    std::printf("peak heap, 990-item NF-e: reader %zu KB (pugixml not found, no reference)\n", reader / 1024);
#endif
}

} // namespace

int main(int argc, char** argv) {
    // Best of five unless told otherwise on the command line.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    arguments.insert(arguments.begin() + 1, repetitions.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    printPeakMemory();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nNF-e reader against a pugixml DOM parse of the same files, best CPU time of the repetitions\n"
                "(ratio = reader time / pugixml time)\n");
    printRatio(reporter, "sample corpus (all files)", "BM_ReaderCorpus", "BM_PugixmlCorpus");
    printRatio(reporter, "synthetic NF-e, 990 items", "BM_ReaderSynthetic/990", "BM_PugixmlSynthetic/990");
    printRatio(reporter, "synthetic NF-e, 10 items", "BM_ReaderSynthetic/10", "BM_PugixmlSynthetic/10");
    const auto big = reporter.seconds.find("BM_ReaderSynthetic/990");
    const auto small = reporter.seconds.find("BM_ReaderSynthetic/10");
    if (big != reporter.seconds.end() && small != reporter.seconds.end()) {
        const double perItemBig = big->second / 990;
        const double perItemSmall = small->second / 10;
        std::printf("reader cost per item: %.2f us at 990 items, %.2f us at 10 items, ratio %.2f "
                    "(at most 1.5: linear)\n",
                    perItemBig * 1e6, perItemSmall * 1e6, perItemBig / perItemSmall);
    }
    const auto fileBytes = [](const std::string& path) {
        return static_cast<double>(std::filesystem::file_size(path));
    };
    printPerByte(reporter, "1,000,000 character references vs 10,000", "BM_ReaderReferences/1000000",
                 "BM_ReaderReferences/10000", fileBytes(referencesFile(1000000)), fileBytes(referencesFile(10000)));
    printPerByte(reporter, "990 items vs 10 items, per byte", "BM_ReaderSynthetic/990", "BM_ReaderSynthetic/10",
                 fileBytes(synthetic(990)), fileBytes(synthetic(10)));
    const auto reform = reporter.seconds.find("BM_ReaderSyntheticReform/990");
    const auto reformSmall = reporter.seconds.find("BM_ReaderSyntheticReform/10");
    if (reform != reporter.seconds.end() && reformSmall != reporter.seconds.end() && big != reporter.seconds.end()) {
        const double perItem = reform->second / 990, perItemBefore = big->second / 990;
        std::printf("reader cost per item with IBS/CBS: %.2f us at 990 items, %.2f us at 10 items (ratio %.2f, at "
                    "most 1.5: linear); %.2f us without them, ratio %.2f (at most 1.2)\n",
                    perItem * 1e6, reformSmall->second / 10 * 1e6, perItem / (reformSmall->second / 10),
                    perItemBefore * 1e6, perItem / perItemBefore);
    }
    printPerByte(reporter, "990 items with IBS/CBS vs without, per byte", "BM_ReaderSyntheticReform/990",
                 "BM_ReaderSynthetic/990", fileBytes(synthetic(990, true)), fileBytes(synthetic(990)));
    // What the reform's bytes cost a DOM parse, whose cost follows the bytes and tags: about what any reader that
    // reads every byte alike pays.
    const auto domReform = reporter.seconds.find("BM_PugixmlSyntheticReform/990");
    const auto dom = reporter.seconds.find("BM_PugixmlSynthetic/990");
    if (domReform != reporter.seconds.end() && dom != reporter.seconds.end())
        std::printf("pugixml cost per item with IBS/CBS against without them: ratio %.2f; file size ratio %.2f\n",
                    domReform->second / dom->second, fileBytes(synthetic(990, true)) / fileBytes(synthetic(990)));
    benchmark::Shutdown();
    return 0;
}
