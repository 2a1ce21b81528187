#pragma once
// The bands of the portrait DANFe, one builder per band. Each returns the band with its elements relative to the
// band's top-left corner; the page flow decides where and how often it prints.
#include "danfe/data/DanfeData.h"
#include "danfe/layout/Band.h"
#include "danfe/layout/PageGeometry.h"

#include <string>
#include <vector>

namespace gondar::danfe {

// The columns of the item table: the x of every vertical line, left to right (x 714 splits the rates only).
inline constexpr double kColunasItens[] = {0, 56, 243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690, 714, 739};

Band ReciboHeader(const DadosDanfe& dados);               // rlbReciboHeader
Band DivisaoRecibo();                                     // rlbDivisaoRecibo
Band Emitente(const DadosDanfe& dados);                   // rlbEmitente, without the page number
Band NumeroDaFolha(int pagina, int ultimaPagina);         // "fl. n/m", placed over rlbEmitente
Band Destinatario(const DadosDanfe& dados);               // rlbDestinatario
Band Retirada(const DadosDanfe& dados);                   // rlbRetirada
Band Entrega(const DadosDanfe& dados);                    // rlbEntrega
Band FaturaReal(const DadosDanfe& dados);                 // rlbFaturaReal
Band Duplicatas(const DadosDanfe& dados);                 // rlbFatura
Band Imposto(const DadosDanfe& dados);                    // rlbImposto
Band Transporte(const DadosDanfe& dados);                 // rlbTransp
Band CanceladaDenegada();                                 // rlbCanceladaDenegada
Band AvisoContingencia(const DadosDanfe& dados);          // rlbAvisoContingencia
Band CabecalhoItens(const DadosDanfe& dados, int pagina); // rlbCabecalhoItens
Band LinhaDeItem(const LinhaItem& item, int indice, const RendererSettings& settings); // rlbItens
// The item row, or, when it is taller than `alturaMaxima`, its consecutive parts each no taller (a row must never
// run off the page).
std::vector<Band> LinhasDeItem(const LinhaItem& item, int indice, const RendererSettings& settings,
                               double alturaMaxima);
// rlbContinuacaoInformacoesComplementares holding the given lines of the continuation text.
Band ContinuacaoInformacoes(const std::vector<std::string>& linhas);
Band Issqn(const DadosDanfe& dados); // rlbISSQN
// The document's state, large, grey and turned, centred in an area of the given size (the item area of a page).
Band MarcaDeEstado(const std::string& texto, double largura, double altura);
// rlbDadosAdicionais with the part of the additional information that fits its area.
Band DadosAdicionais(const DadosDanfe& dados, const std::string& informacoesNaArea);

// Geometry the page flow and the tests share.
double AlturaDuplicatas(int duplicatas); // band height for that many printed duplicates
double AlturaMinimaItem(const RendererSettings& settings);
FontSpec FonteItens();
FontSpec FonteInformacoes(); // additional information, RESERVADO AO FISCO and continuation
inline constexpr double kLarguraAreaInformacoes = 458.0;
inline constexpr double kAlturaAreaInformacoes = 120.0;
inline constexpr double kLarguraContinuacao = 673.0;
double AlturaContinuacao(int linhas);

} // namespace gondar::danfe
