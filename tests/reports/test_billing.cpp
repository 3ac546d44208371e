// The billing of the ledger reports: the closing-day period, the billing
// rule in 64 bits with its bounds, the inclusion options, and the billing
// of a customer range on a real data folder.

#include "data/engine/DayNumber.h"
#include "data/settings/DefaultSettings.h"
#include "data/tables/DataFiles.h"
#include "reports/core/BillingStatements.h"
#include "support/CustomerBuilder.h"
#include "support/LedgerBuilder.h"
#include "support/TempFolder.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace kv::reports;
using kv::test::BalanceBuilder;
using kv::test::CustomerBuilder;
using kv::test::LedgerBuilder;
using kv::test::u;

namespace {

ReportPeriod period(QDate first, QDate last)
{
    return ReportPeriod{first, last};
}

kv::data::ToriJnlRow row(QDate date, int kind, int gtot, int nyu = 0, int nyuCho = 0)
{
    kv::data::ToriJnlRow r;
    r.m_Date = kv::data::toDayNumber(date, QTime(12, 0));
    r.m_ToriKbn = kind;
    r.m_GTot = gtot;
    r.m_Nyu = nyu;
    r.m_NyuCho = nyuCho;
    return r;
}

} // namespace

TEST(ClosingPeriod, RunsFromTheDayAfterTheClosingDayOfTheMonthBefore)
{
    EXPECT_EQ(ClosingPeriod::of(2025, 3, 20), period(QDate(2025, 2, 21), QDate(2025, 3, 20)));
    // January reaches back into December of the year before.
    EXPECT_EQ(ClosingPeriod::of(2025, 1, 20), period(QDate(2024, 12, 21), QDate(2025, 1, 20)));
    // 31 closes at the month's end and starts on its first.
    EXPECT_EQ(ClosingPeriod::of(2025, 4, 31), period(QDate(2025, 4, 1), QDate(2025, 4, 30)));
    EXPECT_EQ(ClosingPeriod::of(2025, 5, 31), period(QDate(2025, 5, 1), QDate(2025, 5, 31)));
    EXPECT_EQ(ClosingPeriod::of(2025, 2, 31), period(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    EXPECT_EQ(ClosingPeriod::of(2024, 2, 31), period(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // A day missing in the month before starts on the closing month's first.
    EXPECT_EQ(ClosingPeriod::of(2025, 3, 30), period(QDate(2025, 3, 1), QDate(2025, 3, 30)));
    EXPECT_EQ(ClosingPeriod::of(2025, 3, 29), period(QDate(2025, 3, 1), QDate(2025, 3, 29)));
    EXPECT_EQ(ClosingPeriod::of(2024, 3, 29), period(QDate(2024, 3, 1), QDate(2024, 3, 29)));
    EXPECT_EQ(ClosingPeriod::of(2024, 3, 30), period(QDate(2024, 3, 1), QDate(2024, 3, 30)));
    // A day missing in the closing month is lowered: 30 in February.
    EXPECT_EQ(ClosingPeriod::of(2025, 2, 30), period(QDate(2025, 1, 31), QDate(2025, 2, 28)));
    EXPECT_FALSE(ClosingPeriod::of(2025, 13, 20));
    EXPECT_FALSE(ClosingPeriod::of(2025, 3, 0));
}

TEST(ClosingPeriod, LedgerFilterTakesTheWholeLastDay)
{
    const ReportPeriod p = period(QDate(2025, 2, 21), QDate(2025, 3, 20));
    EXPECT_EQ(p.ledgerFilter(), QStringLiteral("Date Between #1950/01/01 00:00:00# And #2025/03/20 23:59:59#"));
    EXPECT_LT(p.lastDayNumber() - kv::data::toDayNumber(QDate(2025, 3, 21)), 0.0);
    EXPECT_GT(p.lastDayNumber(), kv::data::toDayNumber(QDate(2025, 3, 20), QTime(23, 59)));
}

TEST(BillingRule, CarryOverReceiptsAndPeriodAmount)
{
    const ReportPeriod march = period(QDate(2025, 2, 21), QDate(2025, 3, 20));
    // KuriZan 10,000, a sale on credit of 5,000 and a receipt of 10,000.
    auto figures = BillingRule::compute(
        10000, {row(QDate(2025, 3, 1), 1, 5000), row(QDate(2025, 3, 5), 2, -10000, 10000)}, march);
    ASSERT_TRUE(figures);
    EXPECT_EQ(*figures, (BillingFigures{10000, 10000, 5000, 5000, 1}));

    // Rows before the period carry over by GTot; a sale paid at once counts
    // whole in the period; an adjustment is received too; rows after the
    // period are not the period's.
    figures = BillingRule::compute(1000,
                                   {row(QDate(2025, 2, 20), 1, 3000), row(QDate(2025, 2, 20), 2, -500, 500),
                                    row(QDate(2025, 2, 21), 0, 2000, 6000, 100),
                                    row(QDate(2025, 3, 20), 2, -700, 600, 100),
                                    row(QDate(2025, 3, 21), 1, 99999)},
                                   march);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->carryOver, 3500);
    EXPECT_EQ(figures->receipts, 6800);
    EXPECT_EQ(figures->periodAmount, 8100);
    EXPECT_EQ(figures->billingAmount, 3500 - 6800 + 8100);
    EXPECT_EQ(figures->periodSales, 1);
}

TEST(BillingRule, SumsAre64BitWithinTheirBounds)
{
    const ReportPeriod march = period(QDate(2025, 3, 1), QDate(2025, 3, 31));
    // Each sum at its bound: the billing amount passes what 32 bits hold.
    auto figures = BillingRule::compute(
        999'999'999, {row(QDate(2025, 3, 1), 2, 0, -999'999'999), row(QDate(2025, 3, 2), 1, 999'999'999)},
        march);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->billingAmount, 2'999'999'997LL);

    // One yen beyond a bound stops, whichever sum it is.
    EXPECT_FALSE(BillingRule::compute(999'999'999, {row(QDate(2025, 2, 1), 1, 1)}, march));
    EXPECT_FALSE(BillingRule::compute(-999'999'999, {row(QDate(2025, 2, 1), 2, -1)}, march));
    EXPECT_FALSE(BillingRule::compute(0, {row(QDate(2025, 3, 1), 2, 0, 999'999'999, 1)}, march));
    EXPECT_FALSE(BillingRule::compute(
        0, {row(QDate(2025, 3, 1), 1, 999'999'999), row(QDate(2025, 3, 2), 0, 0, 1)}, march));
    // A running sum that passes its bound and comes back still stops.
    EXPECT_FALSE(BillingRule::compute(
        0, {row(QDate(2025, 3, 1), 1, 999'999'999), row(QDate(2025, 3, 2), 1, 1), row(QDate(2025, 3, 3), 1, -5)},
        march));
}

// The sums of rows read in any order must decide the figures exactly as the
// rule over the rows by date does, or leave them to the rows.
TEST(BillingSums, DecideAsTheRowsByDateOrLeaveThemToTheRows)
{
    const ReportPeriod march = period(QDate(2025, 2, 21), QDate(2025, 3, 20));
    const QDate days[] = {QDate(2025, 1, 10), QDate(2025, 2, 20), QDate(2025, 2, 21), QDate(2025, 3, 20),
                          QDate(2025, 3, 21)};
    std::mt19937 random(7);
    std::map<SummedBilling::Verdict, int> verdicts;
    for (int round = 0; round < 4000; ++round) {
        // Amounts small and near the bound, so that every verdict occurs.
        const int scale = round % 2 ? 100'000 : 700'000'000;
        std::uniform_int_distribution<int> amount(-scale, scale);
        const qint64 carried = round % 5 == 0 ? amount(random) : 0;
        std::vector<kv::data::ToriJnlRow> rows;
        const int count = int(random() % 6);
        for (int i = 0; i < count; ++i) {
            rows.push_back(row(days[random() % 5], int(random() % 4), amount(random), amount(random) / 2,
                               amount(random) / 4));
            // Now and then a row taken back, so that sums pass a bound and
            // return.
            if (random() % 3 == 0)
                rows.push_back(row(days[random() % 5], rows.back().m_ToriKbn, -rows.back().m_GTot,
                                   -rows.back().m_Nyu, -rows.back().m_NyuCho));
        }
        // compute() takes the rows by date; the sums in a shuffled order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.m_Date < b.m_Date; });
        const auto expected = BillingRule::compute(carried, rows, march);
        std::shuffle(rows.begin(), rows.end(), random);
        BillingSums sums;
        for (const auto& r : rows)
            sums.add(r, march.firstDayNumber(), march.lastDayNumber());
        const SummedBilling summed = BillingRule::fromSums(carried, sums);
        ++verdicts[summed.verdict];
        SCOPED_TRACE(testing::Message() << "round " << round);
        if (summed.verdict == SummedBilling::Verdict::Figures) {
            ASSERT_TRUE(expected);
            EXPECT_EQ(summed.figures, *expected);
        } else if (summed.verdict == SummedBilling::Verdict::Overflow) {
            EXPECT_FALSE(expected);
        }
    }
    EXPECT_GT(verdicts[SummedBilling::Verdict::Figures], 1000);
    EXPECT_GT(verdicts[SummedBilling::Verdict::Overflow], 100);
    EXPECT_GT(verdicts[SummedBilling::Verdict::NeedsRows], 100);

    // At their bounds the sums still decide; a step beyond and back does
    // not, whatever the order.
    BillingSums atBound;
    atBound.add(row(QDate(2025, 3, 1), 1, 999'999'999), march.firstDayNumber(), march.lastDayNumber());
    atBound.add(row(QDate(2025, 3, 1), 2, 0, -999'999'999), march.firstDayNumber(), march.lastDayNumber());
    EXPECT_EQ(BillingRule::fromSums(-999'999'999, atBound).verdict, SummedBilling::Verdict::Figures);
    atBound.add(row(QDate(2025, 3, 2), 1, 1), march.firstDayNumber(), march.lastDayNumber());
    atBound.add(row(QDate(2025, 3, 3), 1, -1), march.firstDayNumber(), march.lastDayNumber());
    EXPECT_EQ(BillingRule::fromSums(0, atBound).verdict, SummedBilling::Verdict::NeedsRows);
    EXPECT_EQ(BillingRule::fromSums(1'000'000'000, BillingSums{}).verdict, SummedBilling::Verdict::Overflow);
}

TEST(BillingInclusion, TheTwoOptions)
{
    const BillingFigures none{};
    const BillingFigures salesOnly{0, 0, 0, 0, 1};  // sales that cancel out
    const BillingFigures amountOnly{500, 0, 0, 500, 0};
    const BillingFigures both{0, 0, 500, 500, 1};
    struct Case {
        bool sales, amount;
        std::array<bool, 4> taken; // none, salesOnly, amountOnly, both
    };
    for (const Case& c : {Case{false, false, {false, true, true, true}}, Case{false, true, {false, false, true, true}},
                          Case{true, false, {false, true, false, true}}, Case{true, true, {false, false, false, true}}}) {
        const BillingInclusion inclusion{c.sales, c.amount};
        SCOPED_TRACE(testing::Message() << "Meisai " << c.sales << " Seikyu " << c.amount);
        EXPECT_EQ(inclusion.includes(none), c.taken[0]);
        EXPECT_EQ(inclusion.includes(salesOnly), c.taken[1]);
        EXPECT_EQ(inclusion.includes(amountOnly), c.taken[2]);
        EXPECT_EQ(inclusion.includes(both), c.taken[3]);
    }
}

class BillingOnFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kv::data::createDataFolderDatabases(folder.path()));
        ASSERT_TRUE(kv::data::writeDefaultSettings(folder.path()));
        ASSERT_TRUE(store.open(folder.path()));
    }
    void customer(int code, const QString& name, const QString& reading, int closingDay, int carried)
    {
        CustomerBuilder(code).name(name).reading(reading).set(&CDaoKokSet::m_Shime2, closingDay).insertInto(store);
        BalanceBuilder(code, carried).insertInto(store);
    }
    std::vector<int> codes(const BillingOutcome& outcome)
    {
        std::vector<int> result;
        for (const CustomerBilling& billing : outcome.customers)
            result.push_back(billing.customer.code);
        return result;
    }

    // The billing as the rule reads it, customer by customer: the first
    // balance record and the rows by date, each through its recordset.
    BillingOutcome rowByRow(const BillingRequest& asked)
    {
        BillingOutcome outcome;
        kv::data::Connection& connection = store.mainConnection();
        CDaoKokSet customers(connection);
        EXPECT_TRUE(customers.OpenWhere(asked.customers.filter(), asked.customers.sort()));
        for (; !customers.IsEOF(); customers.MoveNext()) {
            const int code = customers.m_KokCode;
            CDaoZanSet balance(connection);
            EXPECT_TRUE(balance.OpenWhere(QStringLiteral("KokCode = %1").arg(code)));
            if (balance.IsEOF()) {
                outcome.message = CustomerLedgers::missingBalanceMessage();
                return outcome;
            }
            CDaoToriJnlSet ledger(connection);
            EXPECT_TRUE(ledger.OpenWhere(
                QStringLiteral("KokCode = %1 AND (%2)").arg(code).arg(asked.period.ledgerFilter()), u("Date")));
            std::vector<kv::data::ToriJnlRow> rows;
            for (; !ledger.IsEOF(); ledger.MoveNext())
                rows.push_back(ledger.row());
            const auto figures = BillingRule::compute(balance.m_KuriZan, rows, asked.period);
            if (!figures) {
                outcome.message = BillingRule::overflowMessage();
                return outcome;
            }
            if (!asked.inclusion.includes(*figures))
                continue;
            const QString name = customers.m_UserName2.isEmpty()
                ? customers.m_UserName1
                : customers.m_UserName1 + u' ' + customers.m_UserName2;
            outcome.customers.push_back({{code, name}, *figures, {}});
        }
        outcome.ok = true;
        return outcome;
    }
    static void expectSame(const BillingOutcome& actual, const BillingOutcome& expected)
    {
        EXPECT_EQ(actual.ok, expected.ok);
        EXPECT_EQ(actual.message, expected.message);
        ASSERT_EQ(actual.customers.size(), expected.customers.size());
        for (size_t i = 0; i < actual.customers.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "customer " << expected.customers[i].customer.code);
            EXPECT_EQ(actual.customers[i].customer.code, expected.customers[i].customer.code);
            EXPECT_EQ(actual.customers[i].customer.name, expected.customers[i].customer.name);
            EXPECT_EQ(actual.customers[i].figures, expected.customers[i].figures);
        }
    }

    kv::test::TempFolder folder;
    kv::data::DataStore store;
    BillingRequest request{{}, period(QDate(2025, 2, 21), QDate(2025, 3, 20)), {}, false};
};

TEST_F(BillingOnFolder, TheListBillsEveryCustomerAsTheRowsByDateDo)
{
    // Customers of several closing days, readings and balances, a
    // placeholder, some without rows; rows of every kind before, within
    // and after the period, on its edges and before the earliest day.
    const QString readings[] = {u("ｱｵｷ"), u("ｶﾄｳ"), u("ｻﾄｳ"), u("ｱｱ"), u("ﾀﾅｶ"), u("ﾅｶﾉ")};
    for (int code = 1; code <= 24; ++code) {
        CustomerBuilder(code)
            .name(code == 7 ? u("新規作成中") : u("客%1").arg(code), code % 4 == 0 ? u("様") : QString())
            .reading(readings[code % 6])
            .set(code % 2 ? &CDaoKokSet::m_Shime1 : &CDaoKokSet::m_Shime3, code % 3 ? 20 : 31)
            .insertInto(store);
        BalanceBuilder(code, (code % 5 - 2) * 12'345).insertInto(store);
    }
    BalanceBuilder(3, 777).insertInto(store); // a second record does not count
    const double edges[] = {kv::data::toDayNumber(QDate(2025, 2, 21)),
                            kv::data::toDayNumber(QDate(2025, 3, 20), QTime(23, 59, 59)),
                            kv::data::toDayNumber(QDate(2025, 2, 20), QTime(23, 59, 59)),
                            kv::data::toDayNumber(QDate(2025, 3, 21)),
                            kv::data::toDayNumber(QDate(1949, 12, 31), QTime(12, 0))};
    std::mt19937 random(3);
    for (int i = 0; i < 400; ++i) {
        const int code = 1 + int(random() % 30); // 25 to 30: no customer
        if (code % 6 == 5)
            continue; // these have no rows
        const QDate day = QDate(2025, 1, 1).addDays(int(random() % 100));
        LedgerBuilder line(code, day);
        switch (random() % 4) {
        case 0: line.sale(int(random() % 90'000) - 10'000); break;
        case 1: line.paidSale(int(random() % 50'000), int(random() % 50'000)); break;
        case 2: line.payment(int(random() % 30'000), int(random() % 300)); break;
        default: line.set(&CDaoToriJnlSet::m_ToriKbn, 3).set(&CDaoToriJnlSet::m_GTot, 500); break;
        }
        if (i % 9 == 0)
            line.set(&CDaoToriJnlSet::m_Date, edges[i % 5]);
        line.set(&CDaoToriJnlSet::m_NyuCho, int(random() % 200)).insertInto(store);
    }

    int compared = 0;
    for (const ReportPeriod& p : {request.period, *ClosingPeriod::of(2025, 3, 31)}) {
        for (const CustomerSelection& customers :
             {CustomerSelection{}, CustomerSelection{.codeFrom = 4, .codeTo = 17},
              CustomerSelection{.order = CustomerSelection::Order::Reading, .readingFrom = u("ｶ")},
              CustomerSelection{.closingDay = 20}, CustomerSelection{.closingDay = 31},
              CustomerSelection{.order = CustomerSelection::Order::Reading, .closingDay = 20}}) {
            for (const BillingInclusion inclusion :
                 {BillingInclusion{false, false}, BillingInclusion{false, true}, BillingInclusion{true, false},
                  BillingInclusion{true, true}}) {
                const BillingRequest asked{customers, p, inclusion, false};
                const BillingOutcome expected = rowByRow(asked);
                ASSERT_TRUE(expected.ok);
                SCOPED_TRACE(testing::Message() << customers.filter().toStdString() << " from "
                                                << p.first.toString().toStdString() << " Meisai "
                                                << inclusion.sales << " Seikyu " << inclusion.amount);
                expectSame(BillingStatements::run(store, asked), expected);
                compared += int(expected.customers.size());
            }
        }
    }
    EXPECT_GT(compared, 300);
}

TEST_F(BillingOnFolder, ARunningSumBeyondItsBoundStopsTheListInDateOrder)
{
    // Within the bound only in the order of the rows: a day's rows count in
    // the order they were added.
    customer(1, u("青木"), u("ｱｵｷ"), 20, 0);
    for (int amount : {-600'000'000, 900'000'000, 600'000'000})
        LedgerBuilder(1, QDate(2025, 3, 1)).sale(amount).insertInto(store);
    BillingOutcome outcome = BillingStatements::run(store, request);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    ASSERT_EQ(outcome.customers.size(), 1u);
    EXPECT_EQ(outcome.customers[0].figures, (BillingFigures{0, 0, 900'000'000, 900'000'000, 3}));

    // Beyond the bound and back: the carry-over passes it before the
    // period, the total does not.
    customer(2, u("加藤"), u("ｶﾄｳ"), 20, 0);
    for (int amount : {999'999'999, 1, -5})
        LedgerBuilder(2, QDate(2025, 1, 5)).sale(amount).insertInto(store);
    outcome = BillingStatements::run(store, request);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, BillingRule::overflowMessage());
    EXPECT_TRUE(outcome.customers.empty());
    // A customer outside the selection does not stop it.
    request.customers.codeTo = 1;
    EXPECT_TRUE(BillingStatements::run(store, request).ok);

    // The receipts of one row beyond the bound.
    customer(3, u("佐藤"), u("ｻﾄｳ"), 20, 0);
    LedgerBuilder(3, QDate(2025, 3, 2)).payment(999'999'999, 1).insertInto(store);
    LedgerBuilder(3, QDate(2025, 3, 3)).payment(-1).insertInto(store);
    request.customers = CustomerSelection{.codeFrom = 3, .codeTo = 3};
    EXPECT_EQ(BillingStatements::run(store, request).message, BillingRule::overflowMessage());
}

TEST_F(BillingOnFolder, BillsTheRangeByTheRuleAndTheClosingDay)
{
    customer(1, u("青木"), u("ｱｵｷ"), 20, 10000);
    customer(2, u("加藤"), u("ｶﾄｳ"), 20, 0);
    customer(3, u("佐藤"), u("ｻﾄｳ"), 25, 700);
    customer(4, u("新規作成中"), u("ｱ"), 20, 800);
    customer(5, u("田中"), u("ｱｱ"), 20, 0);
    LedgerBuilder(1, QDate(2025, 3, 1)).sale(5000).insertInto(store);
    LedgerBuilder(1, QDate(2025, 3, 5)).payment(10000).insertInto(store);
    LedgerBuilder(1, QDate(2025, 3, 21)).sale(40000).insertInto(store);
    LedgerBuilder(2, QDate(2025, 2, 1)).sale(3000).insertInto(store);
    LedgerBuilder(5, QDate(2025, 3, 10)).paidSale(2000, 2000).insertInto(store);
    LedgerBuilder(4, QDate(2025, 3, 10)).sale(2000).insertInto(store);

    request.keepTransactions = true;
    BillingOutcome outcome = BillingStatements::run(store, request);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // 5 has only a sale paid at once: no amount to bill.
    EXPECT_EQ(codes(outcome), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(outcome.customers[0].figures, (BillingFigures{10000, 10000, 5000, 5000, 1}));
    EXPECT_EQ(outcome.customers[0].customer.name, u("青木"));
    EXPECT_EQ(outcome.customers[0].transactions.size(), 2u);
    EXPECT_EQ(outcome.customers[1].figures.billingAmount, 3000);
    EXPECT_TRUE(outcome.customers[1].transactions.empty());
    EXPECT_EQ(outcome.totals().billingAmount, 5000 + 3000 + 700);
    EXPECT_EQ(outcome.pageCount(), 1);

    // Customers who close on the 20th, in reading order, with sales.
    request.customers.closingDay = 20;
    request.customers.order = CustomerSelection::Order::Reading;
    request.inclusion = {true, false};
    outcome = BillingStatements::run(store, request);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_EQ(codes(outcome), (std::vector<int>{5, 1}));

    // Only the code range's ledger counts.
    request.customers = CustomerSelection{.codeFrom = 2, .codeTo = 2};
    request.inclusion = {};
    outcome = BillingStatements::run(store, request);
    EXPECT_EQ(codes(outcome), (std::vector<int>{2}));
}

TEST_F(BillingOnFolder, MissingBalanceAndOverflowStopTheReport)
{
    customer(1, u("青木"), u("ｱｵｷ"), 20, 999'999'000);
    CustomerBuilder(2).name(u("加藤")).reading(u("ｶﾄｳ")).insertInto(store);
    BillingOutcome outcome = BillingStatements::run(store, request);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, u("該当残高が存在しません！"));

    BalanceBuilder(2, 0).insertInto(store);
    LedgerBuilder(1, QDate(2025, 1, 5)).sale(1000).insertInto(store);
    outcome = BillingStatements::run(store, request);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, u("オーバーフローが発生しました！\n処理を中止します"));
    EXPECT_TRUE(outcome.customers.empty());
}

TEST_F(BillingOnFolder, PagesHoldEighteenCustomersAndTheTotals)
{
    for (int code = 1; code <= 19; ++code)
        customer(code, u("客"), u("ｷｬｸ"), 0, code * 100);
    request.customers.codeTo = 18;
    EXPECT_EQ(BillingStatements::run(store, request).pageCount(), 1);
    request.customers.codeTo = 19;
    EXPECT_EQ(BillingStatements::run(store, request).pageCount(), 2);
    request.customers.codeFrom = 50;
    EXPECT_EQ(BillingStatements::run(store, request).pageCount(), 0);
}
