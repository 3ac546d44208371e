#pragma once
// A month of one customer for the statement tests, posted as the slip
// window posts it: 青木商店 (customer 1, closing on the 20th, 20,000 carried
// forward) with a delivery note before the period, an inspection with
// statutory costs and an agency fee, a slip of a negative line, a slip whose
// tax was rounded once over parts and a taxable cost, a sale typed into the
// ledger, a payment, and a delivery note after the period.
//
// For 2025-02-21 to 2025-03-20, by hand:
//   10 % taxable 41,111 - 2,000 + 17,350 + 1,000 = 57,461, tax 5,746;
//   非課税 17,650 + 500 = 18,150; 不課税 16,400 + 1,800 = 18,200;
//   period amount 99,557, receipts 40,000, carry-over 25,500,
//   billing amount 85,057.

#include "data/engine/DayNumber.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "slips/core/SaleLedgerRow.h"
#include "support/CustomerBuilder.h"
#include "support/LedgerBuilder.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <QDate>

namespace kv::test {

inline data::SyaheadRow statementSlip(int number, int partsAndLabour, int tax)
{
    data::SyaheadRow s;
    s.m_DenNo = number;
    s.m_DenKind = 0;
    s.m_SeiKokCode = 1;
    s.m_CarCode = 1;
    s.m_NyuukoKbnCode = 1;
    s.m_BuhiTot = partsAndLabour;
    s.m_BuhiKouTot = partsAndLabour;
    s.m_BuhiKouZei = tax;
    s.m_NouDate = data::kEmptyDate;
    s.m_Syaman = data::kEmptyDate;
    return s;
}

// The slip's header and the ledger row the slip window posts for it.
inline void postSlip(data::DataStore& store, data::SyaheadRow slip, const QDate& date)
{
    slip.m_HatuDate = data::toDayNumber(date, QTime(10, 0));
    slip.m_NyuDate = slip.m_HatuDate;
    slip.m_Tot = slip.m_BuhiKouTot + slip.m_BuhiKouZei + slip.m_Jibai + slip.m_JyuZei + slip.m_Insi
               + slip.m_Daiko + slip.m_Syo5 + slip.m_Syo6 + slip.m_SyoZei;
    slip.m_Seikyu = slip.m_Tot - slip.m_Azu;
    CDaoSyaHeadSet headers(store.connectionFor(CDaoSyaHeadSet::tableDef()));
    ASSERT_TRUE(headers.Open() && headers.AddNew());
    headers.assign(slip);
    ASSERT_TRUE(headers.Update()) << headers.lastError().description.toStdString();
    CDaoToriJnlSet ledger(store.connectionFor(CDaoToriJnlSet::tableDef()));
    ASSERT_TRUE(ledger.Open() && ledger.AddNew());
    ledger.assign(slips::saleRowOf(slip, nullptr, slip.m_HatuDate, slips::noteFor(1, u("青木商店"))));
    ASSERT_TRUE(ledger.Update()) << ledger.lastError().description.toStdString();
}

inline void statementShop(data::DataStore& store)
{
    CustomerBuilder(1)
        .name(u("青木商店"))
        .reading(u("ｱｵｷ"))
        .postalCode(1500001)
        .address(u("東京都渋谷区神宮前１－１"))
        .set(&CDaoKokSet::m_Shime1, 20)
        .set(&CDaoKokSet::m_Sama, 1)
        .insertInto(store);
    BalanceBuilder(1, 20000).insertInto(store);
    CDaoNyuukoKbnSet kinds(store.connectionFor(CDaoNyuukoKbnSet::tableDef()));
    ASSERT_TRUE(kinds.Open() && kinds.AddNew());
    kinds.m_NyuukoKbnCode = 1;
    kinds.m_NyuukoKbn = u("車検");
    ASSERT_TRUE(kinds.Update()) << kinds.lastError().description.toStdString();

    postSlip(store, statementSlip(100, 5000, 500), QDate(2025, 2, 10));
    data::SyaheadRow inspection = statementSlip(101, 31111, 3111);
    inspection.m_Jibai = 17650;
    inspection.m_JyuZei = 16400;
    inspection.m_Insi = 1800;
    inspection.m_Daiko = 10000;
    inspection.m_DaikoZeiFlag = 1;
    inspection.m_SyoZei = 1000;
    inspection.m_Azu = 10000;
    postSlip(store, inspection, QDate(2025, 2, 25));
    // Parts taken back (-5,000) against 3,000 of labour.
    postSlip(store, statementSlip(102, -2000, -200), QDate(2025, 3, 3));
    // One rounding over 12,345 and a taxable 5,005: 1,735, stored split.
    data::SyaheadRow rounded = statementSlip(103, 12345, 1234);
    rounded.m_Syo5 = 5005;
    rounded.m_Syo5ZeiFlag = 1;
    rounded.m_SyoZei = 501;
    postSlip(store, rounded, QDate(2025, 3, 10));
    LedgerBuilder(1, QDate(2025, 3, 12))
        .category(1)
        .set(&CDaoToriJnlSet::m_ToriKbn, 1)
        .set(&CDaoToriJnlSet::m_Buhin, 1000)
        .set(&CDaoToriJnlSet::m_Zei, 100)
        .set(&CDaoToriJnlSet::m_HikaSyohi, 500)
        .set(&CDaoToriJnlSet::m_Tot, 1600)
        .set(&CDaoToriJnlSet::m_GTot, 1600)
        .set(&CDaoToriJnlSet::m_Tekiyo, u("洗車"))
        .insertInto(store);
    LedgerBuilder(1, QDate(2025, 3, 15)).payment(30000).insertInto(store);
    postSlip(store, statementSlip(104, 9000, 900), QDate(2025, 3, 25));
}

} // namespace kv::test
