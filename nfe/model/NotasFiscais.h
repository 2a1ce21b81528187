#pragma once
// The NF-e collection: the ordered list of loaded documents, each with the XML text and file it came from.
#include "nfe/model/Document.h"

#include <string>
#include <string_view>

namespace gondar::nfe {

// The settings that give a new document its defaults.
struct TNFeConfiguracoes {
    double VersaoDF = 4.00;
    int ModeloDF = 55;
    TTipoAmbiente Ambiente = TTipoAmbiente::taHomologacao;
    TTipoEmissao FormaEmissao = TTipoEmissao::teNormal;
    TTipoImpressao TipoDANFE = TTipoImpressao::tiRetrato; // print type of the DANFe
};

struct NotaFiscal {
    TNFe NFe;
    std::string XMLOriginal; // as loaded or last generated, always declaring UTF-8
    std::string XMLAssinado; // XMLOriginal when it holds a signature element, else empty
    std::string NomeArq;     // full path of the file loaded from or last saved to
    std::string Alertas;     // the writer's alert lines of the last generation, one per line

    // Prepares one document's text and reads it into NFe; raises on failure. Defined by the XML reader.
    bool LerTextoDocumento(std::string_view text);

    // Defined by the XML writer (nfe/writer/): generates XMLOriginal and Alertas from NFe and returns XMLOriginal.
    std::string GerarXML();
    // Saves XMLOriginal (generated first when empty) as pasta + nomeArquivo and sets NomeArq; throws
    // std::runtime_error("Erro ao salvar.\n" + reason) when it cannot.
    bool GravarXML(const std::string& nomeArquivo, const std::string& pasta);
};

class TNotasFiscais {
public:
    TNFeConfiguracoes Configuracoes;

    // Creates an item with the defaults of Configuracoes, appends it and returns it.
    NotaFiscal& Add();
    void Clear() { items_.Clear(); }
    int Count() const { return items_.Count(); }

    // Throws std::out_of_range("Argument out of range") for an index outside 0 .. Count() - 1.
    NotaFiscal& Items(int index) { return items_.Items(index); }
    const NotaFiscal& Items(int index) const { return items_.Items(index); }
    NotaFiscal& operator[](int index) { return items_.Items(index); }
    const NotaFiscal& operator[](int index) const { return items_.Items(index); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Defined by the XML reader (nfe/reader/): append one item per document of the file or text; true when the
    // collection holds at least one document afterwards. LoadFromFile sets NomeArq of the items it adds.
    bool LoadFromFile(const std::string& path, bool generate = false);
    bool LoadFromString(std::string_view text, bool generate = false);

    // Defined by the XML writer: GerarXML of every item in order; GravarXML of every item to `caminho` in order,
    // while the previous one succeeded.
    void GerarNFe();
    bool GravarXML(const std::string& caminho);

private:
    Collection<NotaFiscal> items_;
};

} // namespace gondar::nfe
