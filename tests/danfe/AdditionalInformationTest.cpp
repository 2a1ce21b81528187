/*
 * Fills an in-memory note field by field and compares the exact text printed as its additional
 * information. The functions for protocol, contingency and referenced documents are tested alone
 * and, through ManterInformacoesDadosAdicionais, joined. Alone, the protocol and contingency texts
 * end in a semicolon; in the joined text semicolons have become line breaks. Blanks and line ends
 * are part of what is checked, so a change of separator shows up in several tests.
 */
#include "danfe/data/AdditionalInformation.h"
#include "DanfeDocuments.h"
#include "LayoutTestSupport.h"
#include "danfe/data/ReferencedDocuments.h"
#include "danfe/data/SystemDateText.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

TEST(ManterInformacoesDadosAdicionais, InfAdFiscoIsFollowedByALineBreakAndABlankBeforeInfCpl) {
    auto nota = notaAutorizada();
    nota.infAdic.infAdFisco = "ABC";
    nota.infAdic.infCpl = "PEDIDO 42";
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings), "ABC\r\n PEDIDO 42");

    nota.infAdic.infAdFisco = "ABC;"; // already closed: no second separator
    // A trailing semicolon already gives the line break, and then the blank before the next part
    // is missing too.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings), "ABC\r\nPEDIDO 42");

    nota.infAdic.infCpl.clear();
    nota.infAdic.infAdFisco = "ABC";
    // With nothing after it, infAdFisco gets no separator at all.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings), "ABC");

    nota.infAdic.infAdFisco.clear();
    nota.infAdic.infCpl = "SO O CONTRIBUINTE;SEGUNDA LINHA";
    // A semicolon inside the taxpayer's own text is a line break as well.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings), "SO O CONTRIBUINTE\r\nSEGUNDA LINHA");
}

TEST(ManterProcreferenciado, PrintsEveryProcessOnItsOwnLine) {
    auto nota = notaAutorizada();
    const std::pair<const char*, nfe::TIndicadorProcesso> processos[] = {
        {"111", nfe::TIndicadorProcesso::ipSEFAZ},
        {"222", nfe::TIndicadorProcesso::ipJusticaFederal},
        {"333", nfe::TIndicadorProcesso::ipSecexRFB},
    };
    for (const auto& [numero, origem] : processos) {
        // New appends an entry and returns a reference to it; with a copy the number and origin
        // would never reach the note.
        auto& proc = nota.infAdic.procRef.New();
        proc.nProc = numero;
        proc.indProc = origem;
    }
    nota.infAdic.infCpl = "FIM";
    // Processes are parted by a bare line break. The blank follows only the last one, where the
    // next part begins.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings),
              "PROCESSO OU ATO CONCESSÓRIO Nº: 111 - ORIGEM: SEFAZ\r\n"
              "PROCESSO OU ATO CONCESSÓRIO Nº: 222 - ORIGEM: JUSTIÇA FEDERAL\r\n"
              "PROCESSO OU ATO CONCESSÓRIO Nº: 333 - ORIGEM: SECEX / RFB\r\n FIM");
}

TEST(TextoOrigemProcesso, NamesEveryOrigin) {
    EXPECT_EQ(TextoOrigemProcesso(nfe::TIndicadorProcesso::ipJusticaEstadual), "JUSTIÇA ESTADUAL");
    EXPECT_EQ(TextoOrigemProcesso(nfe::TIndicadorProcesso::ipOutros), "OUTROS");
}

TEST(ManterInformacoesDadosAdicionais, JoinsThePartsInOrder) {
    auto nota = notaAutorizada();
    // This form yields both the protocol at the start and the contingency notice at the end, so
    // the first and the last part are present at once.
    nota.ide.tpEmis = nfe::TTipoEmissao::teFSDA;
    nota.dest.ISUF = "123456789";
    auto& ref = nota.ide.NFref.New();
    ref.refNFe = "35190712345678000195550010000012341123456780";
    nota.infAdic.infAdFisco = "FISCO";
    auto& obsFisco = nota.infAdic.obsFisco.New();
    obsFisco.xCampo = "CAMPO";
    obsFisco.xTexto = "TEXTO";
    // The origin is left unset, and the text then names SEFAZ.
    nota.infAdic.procRef.New().nProc = "9";
    auto& obsCont = nota.infAdic.obsCont.New();
    obsCont.xCampo = "PEDIDO";
    obsCont.xTexto = "42";
    // Two observations of one group are parted by a line break without a blank; the blank comes
    // after the group, before infCpl.
    auto& obsCont2 = nota.infAdic.obsCont.New();
    obsCont2.xCampo = "VENDEDOR";
    obsCont2.xTexto = "ANA";
    nota.infAdic.infCpl = "COMPLEMENTO";
    // infCpl gets no separator after it: the contingency notice follows COMPLEMENTO directly.
    EXPECT_EQ(ManterInformacoesDadosAdicionais(nota, kSettings),
              "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135190000000001 15/07/2019 10:31:05\r\n"
              "INSCRIÇÃO SUFRAMA: 123456789\r\n"
              "NFe Ref.:(3519 0712 3456 7800 0195 5500 1000 0012 3411 2345 6780)\r\n"
              "FISCO\r\n "
              "CAMPO: TEXTO\r\n "
              "PROCESSO OU ATO CONCESSÓRIO Nº: 9 - ORIGEM: SEFAZ\r\n "
              "PEDIDO: 42\r\nVENDEDOR: ANA\r\n "
              "COMPLEMENTO"
              "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n");

    RendererSettings semContribuinte;
    // Each switch removes its own part, the taxpayer's observations and the referenced documents.
    // Only their absence is checked here, not the rest of the text.
    semContribuinte.ImprimeInfContr = false;
    semContribuinte.ExibeDadosDocReferenciados = false;
    const auto texto = ManterInformacoesDadosAdicionais(nota, semContribuinte);
    EXPECT_EQ(texto.find("PEDIDO: 42"), std::string::npos);
    EXPECT_EQ(texto.find("NFe Ref.:"), std::string::npos);
}

TEST(ManterProtocolo, OnlyForAuthorisedSecurityPaperForms) {
    auto nota = notaAutorizada();
    // The note is authorised but of normal emission, so it is the form alone that keeps the
    // protocol out.
    EXPECT_EQ(ManterProtocolo(nota), "");
    nota.ide.tpEmis = nfe::TTipoEmissao::teContingencia;
    EXPECT_EQ(ManterProtocolo(nota), "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135190000000001 15/07/2019 10:31:05;");
    // Now the form is right but the status is no longer 100, the one notaAutorizada sets, and the
    // protocol disappears again.
    nota.procNFe.cStat = 101;
    EXPECT_EQ(ManterProtocolo(nota), "");
}

TEST(ManterContingencia, DependsOnTheEmissionForm) {
    const char* kGeral = "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;";
    using nfe::TTipoEmissao;
    // These seven forms share one general notice; normal emission has none, and DPEC has its own
    // with start and reason.
    for (const auto tpEmis :
         {TTipoEmissao::teContingencia, TTipoEmissao::teSCAN, TTipoEmissao::teFSDA, TTipoEmissao::teSVCAN,
          TTipoEmissao::teSVCRS, TTipoEmissao::teSVCSP, TTipoEmissao::teOffLine}) {
        EXPECT_EQ(ManterContingencia(notaSemProtocolo(tpEmis), kSettings.Localidade), kGeral);
    }
    EXPECT_EQ(ManterContingencia(notaSemProtocolo(TTipoEmissao::teNormal), kSettings.Localidade), "");

    auto nota = notaSemProtocolo(TTipoEmissao::teDPEC);
    // A start or reason that is not set is replaced by one blank, which gives two blanks between
    // the colon and the semicolon.
    EXPECT_EQ(ManterContingencia(nota, kSettings.Localidade),
              "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
              "DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;");
    nota.ide.dhCont = nfe::encodeDateTime(2019, 7, 15, 9, 0, 0);
    nota.ide.xJust = "SEM CONEXAO";
    EXPECT_EQ(ManterContingencia(nota, kSettings.Localidade),
              "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
              "DATA/HORA INÍCIO: 15/07/2019 09:00:00;MOTIVO CONTINGÊNCIA: SEM CONEXAO;");
    // The start follows the locale handed in: the same instant reads 15/07/2019 09:00:00 with the
    // test settings and 7/15/19 9:00:00 AM here.
    EXPECT_EQ(ManterContingencia(nota, QLocale(QLocale::English, QLocale::UnitedStates)),
              "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
              "DATA/HORA INÍCIO: 7/15/19 9:00:00 AM;MOTIVO CONTINGÊNCIA: SEM CONEXAO;");
}

TEST(ManterDocreferenciados, TwoNfeShareOneLabel) {
    auto nota = notaAutorizada();
    nota.ide.NFref.New().refNFe = "35190712345678000195550010000012341123456780";
    nota.ide.NFref.New().refNFe = "35190712345678000195550010000012351123456785";
    // The label stands once before the first key, and the 44 digits are printed as eleven groups
    // of four. The line break comes only after the last reference.
    EXPECT_EQ(ManterDocreferenciados(nota, kSettings),
              "NFe Ref.:(3519 0712 3456 7800 0195 5500 1000 0012 3411 2345 6780), "
              "(3519 0712 3456 7800 0195 5500 1000 0012 3511 2345 6785)\r\n");
}

TEST(ManterDocreferenciados, LabelsEveryKindOfReference) {
    auto nota = notaAutorizada();
    // The model is read from digits 21 and 22 of the key, right after the issuer's CNPJ. They
    // alone decide between NFCe, CFe-SAT and NFe, since all three use refNFe.
    nota.ide.NFref.New().refNFe = "35190712345678000195650010000012341123456780"; // model 65
    nota.ide.NFref.New().refNFe = "35190712345678000195590010000012341123456780"; // model 59
    nota.ide.NFref.New().refCTe = "35190712345678000195570010000012341123456780";
    auto& ecf = nota.ide.NFref.New().refECF;
    ecf.mod = nfe::TECFModRef::ECFModRef2D;
    ecf.nECF = "001";
    ecf.nCOO = "123456";
    auto& nf = nota.ide.NFref.New().refNF;
    nf.CNPJ = "12345678000195";
    nf.serie = 1;
    nf.nNF = 55;
    nf.mod = 1;
    auto& nfp = nota.ide.NFref.New().refNFP;
    nfp.nNF = 7;
    nfp.serie = 2;
    nfp.mod = "04";
    // Eleven digits are printed as a CPF, 123.456.789-09, while the fourteen of the entry above
    // become a CNPJ.
    nfp.CNPJCPF = "12345678909";
    nfp.IE = "ISENTO";
    // The state is stored by its number and printed by its letters: 41 becomes PR.
    nfp.cUF = 41;
    // A plain NFe after the other kinds still gets its own label.
    nota.ide.NFref.New().refNFe = "35190712345678000195550010000012341123456780";
    EXPECT_EQ(ManterDocreferenciados(nota, kSettings),
              "NFCe Ref.:(3519 0712 3456 7800 0195 6500 1000 0012 3411 2345 6780), "
              "CFe-SAT Ref.:(3519 0712 3456 7800 0195 5900 1000 0012 3411 2345 6780), "
              "CTe Ref.:(3519 0712 3456 7800 0195 5700 1000 0012 3411 2345 6780), "
              "ECF Ref.:(modelo: 2D ECF: 001 COO: 123456), "
              "NF Ref.:(série: 1 número: 55 emit: 12.345.678/0001-95 modelo: 1), "
              "NFP Ref.:(série: 2 número: 7 modelo: 04 emit: 123.456.789-09 IE: ISENTO UF: PR), "
              "NFe Ref.:(3519 0712 3456 7800 0195 5500 1000 0012 3411 2345 6780)\r\n");
}

TEST(ManterDocreferenciados, IsEmptyWithoutReferences) {
    auto nota = notaAutorizada();
    EXPECT_EQ(ManterDocreferenciados(nota, kSettings), "");
    nota.ide.NFref.New(); // an entry with nothing in it
    // An empty entry leaves neither a label nor a line break.
    EXPECT_EQ(ManterDocreferenciados(nota, kSettings), "");
}

} // namespace
