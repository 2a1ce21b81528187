/*
 * Checks how the recipient, pickup and delivery data of an invoice become the texts printed in
 * their cells. Each test starts from the authorised sample invoice, changes the fields it is
 * about, and compares the returned values with literal strings. The results are computed at the
 * time of the call, so a later change to the invoice needs a new call. The locale is passed in and
 * affects only the departure time, while masks and dates keep their fixed Brazilian form.
 */
#include "danfe/data/PartyValues.h"
#include "DanfeDocuments.h"
#include "danfe/data/SystemDateText.h"

#include <gtest/gtest.h>

using namespace gondar;
using namespace gondar::danfe;
using namespace gondar::danfe::testing;

namespace {

// Both locales are built explicitly, so the expected times do not depend on the machine's regional
// settings.
const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kEua(QLocale::English, QLocale::UnitedStates);

TEST(CalcularDestinatario, FillsEveryCell) {
    auto nota = notaAutorizada();
    auto& ender = nota.dest.enderDest;
    // The address is filled by position, so the values must follow the order in which the struct
    // declares its fields.
    ender = {"RUA B", "55",     "APTO 3", "JARDIM", 3304557,     "RIO DE JANEIRO",
             "RJ",    20040002, 1058,     "BRASIL", "2122223333"};
    nota.dest.IE = "ISENTO";
    nota.ide.dhSaiEnt = nfe::encodeDateTime(2019, 7, 16, 8, 15, 0);
    const auto valores = CalcularDestinatario(nota, kBrasil);
    EXPECT_EQ(valores.nome, "DESTINATARIO SA");
    EXPECT_EQ(valores.cnpjCpf, "98.765.432/0001-10");
    EXPECT_EQ(valores.dataEmissao, "15/07/2019");
    EXPECT_EQ(valores.endereco, "RUA B, 55 APTO 3"); // complement joined by a blank here
    EXPECT_EQ(valores.bairro, "JARDIM");
    EXPECT_EQ(valores.cep, "20040-002");
    EXPECT_EQ(valores.dataSaidaEntrada, "16/07/2019");
    EXPECT_EQ(valores.municipio, "RIO DE JANEIRO");
    EXPECT_EQ(valores.foneFax, "(21)2222-3333");
    EXPECT_EQ(valores.uf, "RJ");
    EXPECT_EQ(valores.inscricaoEstadual, "ISENTO");
    EXPECT_EQ(valores.horaSaida, "08:15:00");
    // Only the time of departure follows the regional settings handed in; the dates stay DD/MM/YYYY.
    const auto americano = CalcularDestinatario(nota, kEua);
    EXPECT_EQ(americano.horaSaida, "8:15:00 AM");
    EXPECT_EQ(americano.dataSaidaEntrada, "16/07/2019");
}

TEST(CalcularDestinatario, ForeignIdAndMissingDates) {
    auto nota = notaAutorizada();
    // The sample invoice still carries its CNPJ, so this also shows that the foreign id takes
    // precedence over it.
    nota.dest.idEstrangeiro = "AB123456";
    // A number of "0" counts as none: the address is the street alone, without ", 0".
    nota.dest.enderDest.nro = "0";
    nota.dest.enderDest.xLgr = "MAIN STREET";
    nota.ide.dhSaiEnt = nfe::encodeDate(2019, 7, 16); // a date without time
    auto valores = CalcularDestinatario(nota, kBrasil);
    EXPECT_EQ(valores.cnpjCpf, "AB123456");
    EXPECT_EQ(valores.endereco, "MAIN STREET");
    EXPECT_EQ(valores.horaSaida, "");
    // Zero stands for no date at all, and leaves both the date and the time empty.
    nota.ide.dhSaiEnt = 0;
    valores = CalcularDestinatario(nota, kBrasil);
    EXPECT_EQ(valores.dataSaidaEntrada, "");
    EXPECT_EQ(valores.horaSaida, "");
}

TEST(HoraSaida, Layout200UsesItsSeparateTimeField) {
    auto nota = notaAutorizada();
    // The version selects the source of the time: here the 08:00 inside dhSaiEnt is passed over,
    // and the result stays empty until hSaiEnt is set.
    nota.infNFe.versao = 2.00;
    nota.ide.dhSaiEnt = nfe::encodeDateTime(2011, 1, 2, 8, 0, 0); // ignored by layout 2.00
    EXPECT_EQ(HoraSaida(nota, kBrasil), "");
    nota.ide.hSaiEnt = nfe::encodeTime(14, 20, 0);
    EXPECT_EQ(HoraSaida(nota, kBrasil), "14:20:00");
    EXPECT_EQ(HoraSaida(nota, kEua), "2:20:00 PM");
}

TEST(CalcularRetiradaEntrega, ArePrintedOnlyWithAStreet) {
    auto nota = notaAutorizada();
    EXPECT_FALSE(CalcularRetirada(nota).impresso);
    EXPECT_FALSE(CalcularEntrega(nota).impresso);

    auto& entrega = nota.entrega;
    entrega.xLgr = "RODOVIA BR 101";
    entrega.nro = "KM 5";
    entrega.xCpl = "GALPAO 2";
    // Eleven digits get the CPF mask, 123.456.789-09; the fourteen of the recipient above get the
    // CNPJ one.
    entrega.CNPJCPF = "12345678909";
    entrega.xNome = "DEPOSITO";
    entrega.IE = "1234";
    entrega.xBairro = "DISTRITO";
    // The postal code is held as a number and printed with a dash before its last three digits.
    entrega.CEP = 88010400;
    entrega.xMun = "FLORIANOPOLIS";
    entrega.UF = "SC";
    entrega.fone = "4833334444";
    const auto valores = CalcularEntrega(nota);
    EXPECT_TRUE(valores.impresso);
    EXPECT_EQ(valores.endereco, "RODOVIA BR 101, KM 5 - GALPAO 2"); // complement joined by a dash here
    EXPECT_EQ(valores.cnpjCpf, "123.456.789-09");
    EXPECT_EQ(valores.nome, "DEPOSITO");
    EXPECT_EQ(valores.inscricaoEstadual, "1234");
    EXPECT_EQ(valores.bairro, "DISTRITO");
    EXPECT_EQ(valores.cep, "88010-400");
    EXPECT_EQ(valores.municipio, "FLORIANOPOLIS");
    EXPECT_EQ(valores.uf, "SC");
    EXPECT_EQ(valores.telefone, "(48)3333-4444");
    // Filling the delivery address must not make the pickup block appear: each depends on its own
    // group.
    EXPECT_FALSE(CalcularRetirada(nota).impresso);
}

} // namespace
