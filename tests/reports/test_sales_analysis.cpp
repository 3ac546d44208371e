// The sales analysis table on a real data folder: the entries offered, the
// summary's slots of a period, the detail of a category and of the two
// payment entries with their count and totals, all summed in 64 bits.

#include "data/engine/DayNumber.h"
#include "data/settings/DefaultSettings.h"
#include "data/tables/DataFiles.h"
#include "reports/core/ReportTable.h"
#include "reports/core/SalesAnalysis.h"
#include "reports/core/SalesAnalysisTables.h"
#include "support/CustomerBuilder.h"
#include "support/LedgerBuilder.h"
#include "support/TempFolder.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

using namespace kv::reports;
using kv::test::CustomerBuilder;
using kv::test::JobCategoryBuilder;
using kv::test::LedgerBuilder;
using kv::test::u;

namespace {

constexpr int kGeneral = 1, kInspection = 2, kPayment = 3, kBodywork = 4;

class SalesAnalysisData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kv::data::createDataFolderDatabases(folder.path()));
        ASSERT_TRUE(kv::data::writeDefaultSettings(folder.path()));
        ASSERT_TRUE(store.open(folder.path()));
        JobCategoryBuilder(u("一般整備"), 4).insertInto(store);
        JobCategoryBuilder(u("車検"), 1).insertInto(store);
        JobCategoryBuilder(u("入金"), 99).insertInto(store);
        JobCategoryBuilder(u("鈑金塗装"), 5).insertInto(store);
        CustomerBuilder(1).name(u("青木"), u("商店")).insertInto(store);
        CustomerBuilder(2).name(u("加藤工業")).insertInto(store);
    }

    std::vector<SalesCategory> categories()
    {
        QString error;
        const auto all = SalesByCategory::loadCategories(store.mainConnection(), &error);
        EXPECT_TRUE(all) << error.toStdString();
        return all ? *all : std::vector<SalesCategory>{};
    }

    // A sale on credit of a category: parts, labour, the expenses and the
    // tax each split over their two columns.
    static LedgerBuilder sale(int customer, const QDateTime& when, int category, int parts, int labour = 0,
                              int expenses = 0, int tax = 0)
    {
        LedgerBuilder row(customer, when.date());
        row.sale(parts + labour + expenses + tax).category(category);
        row.set(&CDaoToriJnlSet::m_Date, kv::data::toDayNumber(when));
        row.set(&CDaoToriJnlSet::m_Buhin, parts).set(&CDaoToriJnlSet::m_Koutin, labour);
        row.set(&CDaoToriJnlSet::m_HikaSyohi, expenses - expenses / 2).set(&CDaoToriJnlSet::m_KaSyohi, expenses / 2);
        row.set(&CDaoToriJnlSet::m_Zei, tax - tax / 2).set(&CDaoToriJnlSet::m_SyoZei, tax / 2);
        return row;
    }

    static std::vector<QStringList> csvCells(ReportTable& table)
    {
        const std::vector<ReportColumn> columns = table.columns();
        std::vector<QStringList> rows;
        for (int i = 0; i < table.rowCount(); ++i) {
            const ReportRow row = table.row(i);
            QStringList cells;
            for (size_t c = 0; c < columns.size(); ++c)
                cells << ReportCells::plain(columns[c], c < row.size() ? row[c] : QVariant());
            rows.push_back(cells);
        }
        return rows;
    }

    const ReportPeriod march{QDate(2025, 3, 1), QDate(2025, 3, 31)};
    kv::test::TempFolder folder;
    kv::data::DataStore store;
};

} // namespace

TEST_F(SalesAnalysisData, TheEntriesAreTwentyCategoriesThenTheTwoPaymentEntries)
{
    for (int i = 0; i < 18; ++i)
        JobCategoryBuilder(QStringLiteral("C%1").arg(i), 6).insertInto(store);
    const std::vector<SalesCategory> entries = SalesAnalysis::entries(categories());
    ASSERT_EQ(entries.size(), 22u);
    // The payment category keeps its place among the twenty.
    EXPECT_EQ(entries[2].name, u("入金"));
    EXPECT_EQ(entries[19].name, "C15");
    EXPECT_EQ(entries[20].name, u("売上同時入金"));
    EXPECT_EQ(entries[20].kind, 100);
    EXPECT_EQ(entries[21].name, u("全入金"));
    EXPECT_EQ(entries[21].kind, 101);
    EXPECT_FALSE(SalesAnalysis::countsReceipts(entries[0]));
    for (size_t i : {size_t(2), size_t(20), size_t(21)})
        EXPECT_TRUE(SalesAnalysis::countsReceipts(entries[i])) << i;
}

TEST_F(SalesAnalysisData, SummarySlotsHoldThePeriodsLedgerRowsPerCategoryInSixtyFourBits)
{
    const QTime noon(12, 0);
    sale(1, QDateTime(QDate(2025, 3, 1), QTime(0, 0)), kGeneral, 2'000'000'000).insertInto(store);
    sale(2, QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)), kGeneral, 2'000'000'000, 500, 30, 7).insertInto(store);
    // A credit note lowers its category.
    sale(1, QDateTime(QDate(2025, 3, 10), noon), kInspection, -3000, -1000).insertInto(store);
    sale(1, QDateTime(QDate(2025, 3, 11), noon), kInspection, 1000).insertInto(store);
    sale(1, QDateTime(QDate(2025, 3, 12), noon), kBodywork, 0, 800).insertInto(store);
    // Outside the period by a second, and a receipt of the payment category.
    sale(1, QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59)), kGeneral, 9).insertInto(store);
    sale(1, QDateTime(QDate(2025, 4, 1), QTime(0, 0)), kGeneral, 9).insertInto(store);
    LedgerBuilder(1, QDate(2025, 3, 5)).payment(7000).category(kPayment).insertInto(store);

    const SalesAnalysisSummary summary = SalesAnalysisSummary::build(store, categories(), march);
    ASSERT_TRUE(summary.ok) << summary.message.toStdString();
    // The category after the payment one takes the third slot.
    ASSERT_EQ(summary.slotted.size(), 3u);
    EXPECT_EQ(summary.slotted[2].name, u("鈑金塗装"));
    EXPECT_EQ(summary.figures.slot(0).parts, 4'000'000'000);
    EXPECT_EQ(summary.figures.slot(0).count, 2);
    EXPECT_EQ(summary.figures.slot(1).sales, -3000);
    EXPECT_EQ(summary.figures.slot(2).labour, 800);

    const auto table = SalesAnalysisTables::summary(summary, march);
    EXPECT_EQ(table->title(), u("売上分析表"));
    EXPECT_EQ(table->headings(), (QStringList{u("集計"), u("期間 2025/03/01 ～ 2025/03/31")}));
    const std::vector<QStringList> expected{
        {u("一般整備"), "2", "4000000000", "500", "0", "4000000500", "30", "7", "4000000537"},
        {u("車検"), "2", "-2000", "-1000", "0", "-3000", "0", "0", "-3000"},
        {u("鈑金塗装"), "1", "0", "800", "0", "800", "0", "0", "800"},
    };
    EXPECT_EQ(csvCells(*table), expected);
    const auto totals = table->totals();
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)[1].toLongLong(), 5);
    EXPECT_EQ((*totals)[5].toLongLong(), 3'999'998'300);
    EXPECT_EQ((*totals)[8].toLongLong(), 3'999'998'337);
}

TEST_F(SalesAnalysisData, DetailOfACategoryListsItsRowsByDateWithTheirCountAndSums)
{
    sale(2, QDateTime(QDate(2025, 3, 20), QTime(9, 0)), kInspection, 2'000'000'000, 100).set(&CDaoToriJnlSet::m_DenNo, 12).insertInto(store);
    sale(1, QDateTime(QDate(2025, 3, 2), QTime(9, 0)), kInspection, 2'000'000'000, 0, 50, 10).set(&CDaoToriJnlSet::m_DenNo, 11).insertInto(store);
    // A customer since deleted keeps the row, without a name, and so does
    // one being entered on some computer.
    sale(9, QDateTime(QDate(2025, 3, 21), QTime(9, 0)), kInspection, -500).insertInto(store);
    CustomerBuilder(3).name(u("新規作成中")).insertInto(store);
    sale(3, QDateTime(QDate(2025, 3, 21), QTime(10, 0)), kInspection, 500).insertInto(store);
    sale(1, QDateTime(QDate(2025, 3, 3), QTime(9, 0)), kGeneral, 777).insertInto(store);

    SalesAnalysisDetail detail = SalesAnalysisDetail::build(store, categories()[1], march);
    ASSERT_TRUE(detail.ok) << detail.message.toStdString();
    EXPECT_FALSE(detail.receipts);
    const auto table = SalesAnalysisTables::detail(std::move(detail), march);
    EXPECT_EQ(table->headings().first(), u("明細  入庫区分 車検"));
    const std::vector<QStringList> expected{
        {"2025/03/02", "11", "1", u("青木 商店"), "2000000000", "0", "0", "2000000000", "50", "10", "2000000060"},
        {"2025/03/20", "12", "2", u("加藤工業"), "2000000000", "100", "0", "2000000100", "0", "0", "2000000100"},
        {"2025/03/21", "", "9", "", "-500", "0", "0", "-500", "0", "0", "-500"},
        {"2025/03/21", "", "3", "", "500", "0", "0", "500", "0", "0", "500"},
    };
    EXPECT_EQ(csvCells(*table), expected);
    const auto totals = table->totals();
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)[3].toString(), u("4件"));
    EXPECT_EQ((*totals)[7].toLongLong(), 4'000'000'100);
    EXPECT_EQ((*totals)[10].toLongLong(), 4'000'000'160);
}

TEST_F(SalesAnalysisData, DetailsOfThePaymentEntriesCountWhatWasReceived)
{
    const QDate day(2025, 3, 5);
    // Paid with the sale (ToriKbn 0), on credit (1), a receipt (2).
    LedgerBuilder(1, day).paidSale(50000, 30000).set(&CDaoToriJnlSet::m_NyuCho, 200).category(kGeneral).insertInto(store);
    LedgerBuilder(1, day.addDays(1)).sale(40000).category(kGeneral).insertInto(store);
    LedgerBuilder(2, day.addDays(2)).payment(2'000'000'000).category(kPayment)
        .set(&CDaoToriJnlSet::m_NyuCho, 2'000'000'000).set(&CDaoToriJnlSet::m_Tekiyo, u("振込")).insertInto(store);
    LedgerBuilder(2, QDate(2025, 4, 1)).payment(5).category(kPayment).insertInto(store);

    const std::vector<SalesCategory> entries = SalesAnalysis::entries(categories());
    const auto listed = [&](const SalesCategory& entry) {
        SalesAnalysisDetail detail = SalesAnalysisDetail::build(store, entry, march);
        EXPECT_TRUE(detail.ok) << detail.message.toStdString();
        EXPECT_TRUE(detail.receipts);
        const qint64 count = detail.sums().count, total = detail.sums().total;
        const auto table = SalesAnalysisTables::detail(std::move(detail), march);
        return std::tuple(csvCells(*table), count, total);
    };

    const QStringList paidWithSale{"2025/03/05", "", "1", u("青木 商店"), "", "30000", "200", "30200"};
    const QStringList receipt{"2025/03/07", "", "2", u("加藤工業"), u("振込"), "2000000000", "2000000000", "4000000000"};
    EXPECT_EQ(listed(entries[4]), std::tuple(std::vector<QStringList>{paidWithSale}, 1, 30200));
    EXPECT_EQ(listed(entries[5]), std::tuple(std::vector<QStringList>{paidWithSale, receipt}, 2, 4'000'030'200));
    // The payment category by its code: the receipt alone.
    EXPECT_EQ(listed(entries[2]), std::tuple(std::vector<QStringList>{receipt}, 1, 4'000'000'000));
}

TEST_F(SalesAnalysisData, SumsBeyondTheLimitStopTheDetailWithTheOverflowMessage)
{
    // 50 receipts of 2,000,000,000 reach 100,000,000,000.
    for (int i = 0; i < 50; ++i)
        LedgerBuilder(1, QDate(2025, 3, 10)).payment(2'000'000'000).insertInto(store);
    const std::vector<SalesCategory> entries = SalesAnalysis::entries(categories());
    const SalesAnalysisDetail detail = SalesAnalysisDetail::build(store, entries.back(), march);
    EXPECT_FALSE(detail.ok);
    EXPECT_EQ(detail.message, u("オーバーフローが発生しました！\n処理を中止します"));
}
