// The monthly billing statement on a real data folder: its per-rate totals
// are the sums of the delivery notes it lists, its amount due is the
// billing list's, and a slip whose figures no longer add up to its ledger
// row is listed by the ledger's columns.

#include "StatementShop.h"
#include "data/settings/DefaultSettings.h"
#include "data/tables/DataFiles.h"
#include "reports/core/BillingStatement.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace kv::reports;
using kv::slips::InvoiceAmounts;
using kv::test::u;

namespace {

class StatementOnFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kv::data::createDataFolderDatabases(folder.path()));
        ASSERT_TRUE(kv::data::writeDefaultSettings(folder.path()));
        ASSERT_TRUE(store.open(folder.path()));
        kv::test::statementShop(store);
        request.period = {QDate(2025, 2, 21), QDate(2025, 3, 20)};
        request.customers.closingDay = 20;
    }

    kv::test::TempFolder folder;
    kv::data::DataStore store;
    BillingRequest request;
};

} // namespace

TEST_F(StatementOnFolder, RateTotalsAreTheSumsOfItsDeliveryNotesAndTheDueIsTheBillingListsAmount)
{
    const StatementsOutcome made = BillingStatementSource::make(store, request);
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    ASSERT_EQ(made.statements.size(), 1u);
    const BillingStatement& s = made.statements.front();
    EXPECT_EQ(s.recipient.m_UserJyu1, u("東京都渋谷区神宮前１－１"));

    // Slips 101 to 103, the typed sale and the payment; not 100 or 104.
    ASSERT_EQ(s.lines.size(), 5u);
    EXPECT_EQ(s.lines[0].slipNumber, 101);
    EXPECT_EQ(s.lines[0].text, u("車検"));
    EXPECT_EQ(s.lines[0].amount, 81072 - 4111);
    EXPECT_EQ(s.lines[0].tax, 4111);
    EXPECT_EQ(s.lines[0].received, 10000);
    EXPECT_EQ(s.lines[0].byRate, (InvoiceAmounts{41111, 4111, 17650, 18200}));
    EXPECT_EQ(s.lines[1].byRate, (InvoiceAmounts{-2000, -200, 0, 0}));
    EXPECT_EQ(s.lines[2].byRate, (InvoiceAmounts{17350, 1735, 0, 0}));
    EXPECT_EQ(s.lines[3].slipNumber, 0);
    EXPECT_EQ(s.lines[3].text, u("車検 洗車"));
    EXPECT_EQ(s.lines[3].byRate, (InvoiceAmounts{1000, 100, 500, 0}));
    EXPECT_EQ(s.lines[4].received, 30000);
    EXPECT_EQ(s.lines[4].amount + s.lines[4].tax, 0);

    // The totals, by hand, and as the sums of the lines.
    EXPECT_EQ(s.totals, (InvoiceAmounts{57461, 5746, 18150, 18200}));
    InvoiceAmounts summed;
    qint64 received = 0;
    qint64 sold = 0;
    for (const StatementLine& line : s.lines) {
        summed += line.byRate;
        received += line.received;
        sold += line.amount + line.tax;
    }
    EXPECT_EQ(summed, s.totals);
    EXPECT_EQ(received, s.figures.receipts);
    EXPECT_EQ(sold, s.figures.periodAmount);

    EXPECT_EQ(s.figures, (BillingFigures{25500, 40000, 99557, 85057, 4}));
    EXPECT_EQ(s.carried(), -14500);
    EXPECT_EQ(s.purchases(), 99557 - 5746);
    EXPECT_EQ(s.carried() + s.purchases() + s.totals.tax, s.figures.billingAmount);

    // The billing list of the same customer and period bills the same.
    const BillingOutcome listed = BillingStatements::run(store, request);
    ASSERT_TRUE(listed.ok);
    ASSERT_EQ(listed.customers.size(), 1u);
    EXPECT_EQ(listed.customers.front().figures.billingAmount, s.figures.billingAmount);
}

TEST_F(StatementOnFolder, TheBillingRuleTakesTheCustomersAndAReissueIsToldByItsFigures)
{
    // Closing on the 25th: nobody.
    request.customers.closingDay = 25;
    StatementsOutcome made = BillingStatementSource::make(store, request);
    ASSERT_TRUE(made.ok);
    EXPECT_TRUE(made.statements.empty());

    request.customers.closingDay = 20;
    made = BillingStatementSource::make(store, request);
    ASSERT_EQ(made.statements.size(), 1u);
    const QString first = made.statements.front().fingerprint();
    EXPECT_EQ(BillingStatementSource::make(store, request).statements.front().fingerprint(), first);
    kv::test::LedgerBuilder(1, QDate(2025, 3, 18)).sale(1).insertInto(store);
    EXPECT_NE(BillingStatementSource::make(store, request).statements.front().fingerprint(), first);
}

TEST(StatementLine, ASlipThatNoLongerAddsUpToItsRowIsListedByTheLedger)
{
    kv::data::SyaheadRow slip = kv::test::statementSlip(7, 10000, 1000);
    slip.m_JyuZei = 5000;
    slip.m_Tot = 16000;
    slip.m_Seikyu = 16000;
    const kv::data::ToriJnlRow row =
        kv::slips::saleRowOf(slip, nullptr, kv::data::toDayNumber(QDate(2025, 3, 1)), {});
    // The slip tells the weight tax outside the tax's scope.
    EXPECT_EQ(BillingStatementSource::lineOf(row, &slip, {}).byRate, (InvoiceAmounts{10000, 1000, 0, 5000}));

    // Changed after it was posted: the row's own figures hold, its costs
    // outside the tax counted as 非課諸費.
    slip.m_BuhiKouTot = 20000;
    const StatementLine line = BillingStatementSource::lineOf(row, &slip, {});
    EXPECT_EQ(line.byRate, (InvoiceAmounts{10000, 1000, 5000, 0}));
    EXPECT_EQ(line.amount + line.tax, 16000);
    EXPECT_EQ(line.slipNumber, 7);
}
