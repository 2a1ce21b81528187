/*
 * Exercises the list types of the invoice model: growth through New or Add, access through Items
 * and operator[], clearing, and comparison by content. Bad indexes go through one helper that
 * demands std::out_of_range with a fixed text, so both the exception type and its wording are part
 * of the contract.
 */
#include "nfe/model/NFe.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace gondar::nfe;

namespace {

// ADD_FAILURE records the problem and carries on, so a loop over several indexes still tries the
// rest. An exception of another type is not caught here and fails the whole test.
template <typename F> void expectArgumentOutOfRange(F access, int index) {
    try {
        access(index);
        ADD_FAILURE() << "no error for index " << index;
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Argument out of range") << "index " << index;
    }
}

TEST(ModelCollection, NewAppendsItemsThatKeepTheirAddress) {
    TNFe nfe;
    // This reference is held across 100 further calls of New; if growth moved the items it would
    // dangle. Numbering starts at 2 for i = 0, so index 100 ends up with 101.
    TDetCollectionItem& first = nfe.det.New();
    first.prod.cProd = "A";
    for (int i = 0; i < 100; ++i)
        nfe.det.New().prod.nItem = i + 2;
    EXPECT_EQ(nfe.det.Count(), 101);
    EXPECT_EQ(&nfe.det.Items(0), &first);
    EXPECT_EQ(nfe.det[0].prod.cProd, "A");
    EXPECT_EQ(nfe.det[100].prod.nItem, 101);
}

TEST(ModelCollection, IndexOutsideTheListRaises) {
    TNFe nfe;
    auto item = [&](int i) { (void)nfe.det.Items(i); };
    const auto& constNfe = nfe;
    auto constItem = [&](int i) { (void)constNfe.transp.vol[i]; };
    // In an empty list even 0 is outside. After one New, index 1, equal to Count, is the first one
    // past the end.
    for (int index : {0, -1, 1})
        expectArgumentOutOfRange(item, index);
    nfe.det.New();
    nfe.transp.vol.New();
    for (int index : {-1, 1, 2}) {
        expectArgumentOutOfRange(item, index);
        expectArgumentOutOfRange(constItem, index);
    }
    EXPECT_NO_THROW(nfe.det.Items(0));
}

TEST(ModelCollection, ClearEmptiesTheListButKeepsTheChange) {
    TNFe nfe;
    nfe.pag.New().vPag = Currency::fromDouble(50);
    nfe.pag.vTroco = Currency::fromDouble(5);
    // The payment list carries vTroco beside its items, so clearing must drop the items without
    // resetting that field.
    nfe.pag.Clear();
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.pag.vTroco, Currency::fromDouble(5));
    expectArgumentOutOfRange([&](int i) { (void)nfe.pag.Items(i); }, 0);
}

TEST(ModelCollection, NotasFiscaisIndexOutsideRaises) {
    TNotasFiscais notas;
    auto item = [&](int i) { (void)notas.Items(i); };
    expectArgumentOutOfRange(item, 0);
    notas.Add();
    notas.Add();
    for (int index : {-1, 2})
        expectArgumentOutOfRange(item, index);
    notas.Clear();
    EXPECT_EQ(notas.Count(), 0);
    expectArgumentOutOfRange(item, 0);
}

TEST(ModelCollection, ItemsAreValuesThatCompareByContent) {
    TNFe a;
    a.det.New().prod.xProd = "Parafuso";
    TNFe b = a;
    EXPECT_EQ(a, b);
    // The copy owns its items: changing one nested amount by 0.01 must leave the source alone and
    // make the two unequal.
    b.det[0].prod.vProd = Currency::fromDouble(0.01);
    EXPECT_NE(a, b);
}

} // namespace
