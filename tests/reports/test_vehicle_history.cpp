// The vehicle history list on a real data folder: which vehicles each way
// takes and in which order, their slips oldest first of the chosen kind,
// the page plan of 38 lines with a vehicle's heading carried over, and the
// range checks.

#include "HistoryShop.h"
#include "data/settings/DefaultSettings.h"
#include "data/tables/DataFiles.h"
#include "reports/core/VehicleHistory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace kv::reports;
using kv::test::u;

namespace {

using By = VehicleHistorySelection::By;

class VehicleHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kv::data::createDataFolderDatabases(folder.path()));
        ASSERT_TRUE(kv::data::writeDefaultSettings(folder.path()));
        ASSERT_TRUE(store.open(folder.path()));
        kv::test::writeHistoryShop(store);
    }

    // Each row in short: a vehicle's heading "車 code owner", a slip
    // "number date kind amount". Slips counted vehicle by vehicle and by
    // one reading of the whole table must come to the same list.
    std::vector<QString> lines(const VehicleHistorySelection& selection)
    {
        const std::vector<QString> counted = lines(selection, VehicleHistoryTable::kVehiclesCountedOneByOne);
        EXPECT_EQ(lines(selection, 0), counted);
        return counted;
    }
    std::vector<QString> lines(const VehicleHistorySelection& selection, size_t countedOneByOne)
    {
        VehicleHistoryTable table(store, selection, kv::test::historyMakes(), countedOneByOne);
        EXPECT_TRUE(table.isOpen()) << table.lastError().description.toStdString();
        const std::vector<ReportColumn> columns = table.columns();
        std::vector<QString> shown;
        for (int row = 0; row < table.rowCount(); ++row) {
            const ReportRow cells = table.row(row);
            const auto cell = [&](size_t i) { return ReportCells::printed(columns[i], cells[i]); };
            shown.push_back(cell(5).isEmpty()
                                ? QStringLiteral("車%1 %2").arg(cell(0), cell(3))
                                : QStringLiteral("%1 %2 %3 %4").arg(cell(5), cell(4), cell(6), cell(9)));
        }
        return shown;
    }
    std::vector<int> vehicles(const VehicleHistorySelection& selection)
    {
        const std::vector<int> counted = VehicleHistoryTable(store, selection, {}).vehicleCodes();
        EXPECT_EQ(VehicleHistoryTable(store, selection, {}, 0).vehicleCodes(), counted);
        return counted;
    }

    kv::test::TempFolder folder;
    kv::data::DataStore store;
};

TEST_F(VehicleHistory, ByCustomersTheirVehiclesByCodeAndTheSlipsOfTheKindOldestFirst)
{
    VehicleHistorySelection selection; // code order, 納品書
    EXPECT_EQ(lines(selection),
              (std::vector<QString>{u("車11 1 和田商店"), u("000104 2024/05/01 納品書 20,000"),
                                    u("車12 1 和田商店"), u("000102 2023/01/10 納品書 10,000"),
                                    u("000101 2024/02/20 納品書 30,000"), u("車10 3 朝日運送"),
                                    u("000105 2022/03/03 納品書 7,000")}));

    // Reading order moves the owners, never the order of one owner's vehicles.
    selection.customers.order = CustomerSelection::Order::Reading;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{10, 11, 12}));

    // Every kind: the estimate between the two notes, 加藤's rough estimate;
    // never the placeholder customer's vehicle nor the placeholder vehicle.
    selection.customers.order = CustomerSelection::Order::Code;
    selection.kind = VehicleHistorySelection::kEveryKind;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{11, 12, 13, 10}));
    const std::vector<QString> every = lines(selection);
    ASSERT_EQ(every.size(), 10u);
    EXPECT_EQ(every[3], u("000102 2023/01/10 納品書 10,000"));
    EXPECT_EQ(every[4], u("000103 2023/06/01 御見積書 5,000"));
    EXPECT_EQ(every[7], u("000106 2024/07/07 概算見積書 1,000"));

    // One kind alone; a code range of customers.
    selection.kind = 2;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{13}));
    selection.kind = 0;
    selection.customers.codeFrom = 2;
    selection.customers.codeTo = 6;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{10}));
}

TEST_F(VehicleHistory, ByVehiclesTheCodeRangeWithOrWithoutOwner)
{
    VehicleHistorySelection selection;
    selection.by = By::Vehicles;
    selection.kind = VehicleHistorySelection::kEveryKind;
    selection.vehicles.codeFrom = 10;
    selection.vehicles.codeTo = 15;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{10, 11, 12, 13, 15}));
    selection.kind = 0;
    selection.vehicles.codeFrom = 12;
    selection.vehicles.codeTo = 17;
    EXPECT_EQ(vehicles(selection), (std::vector<int>{12, 15, 17}));
    const std::vector<QString> listed = lines(selection);
    EXPECT_EQ(listed.back(), u("000109 2021/01/01 納品書 700"));
    EXPECT_EQ(listed[3], u("車15 ")) << "no placeholder's name as the owner";
}

TEST_F(VehicleHistory, HeadingCellsAndTotals)
{
    VehicleHistoryTable table(store, VehicleHistorySelection{}, kv::test::historyMakes());
    ASSERT_TRUE(table.isOpen());
    const std::vector<ReportColumn> columns = table.columns();
    const ReportRow heading = table.row(2);
    EXPECT_EQ(heading[0].toString(), "12");
    EXPECT_EQ(heading[1].toString(), u("足立 400 た 1212"));
    EXPECT_EQ(heading[2].toString(), u("トヨタ ハイエース"));
    const ReportRow slip = table.row(4);
    EXPECT_EQ(slip[7].toString(), u("車検"));
    EXPECT_EQ(ReportCells::printed(columns[8], slip[8]), "45,000");
    EXPECT_EQ(ReportCells::plain(columns[8], table.row(6)[8]), QString()) << "no mileage entered";
    const std::optional<ReportRow> totals = table.totals();
    ASSERT_TRUE(totals);
    EXPECT_EQ((*totals)[5].toString(), u("4件"));
    EXPECT_EQ((*totals)[9].toLongLong(), 67000);
    VehicleHistoryTable readThrough(store, VehicleHistorySelection{}, {}, 0);
    EXPECT_EQ((*readThrough.totals())[9].toLongLong(), 67000);
    EXPECT_EQ(table.headings(), QStringList{u("顧客ｺｰﾄﾞ 1 ～ 999999  伝票種別 納品書")});

    // Nothing of the kind: no rows and no totals.
    VehicleHistorySelection none;
    none.kind = 1;
    VehicleHistoryTable empty(store, none, {});
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_FALSE(empty.totals());
    EXPECT_TRUE(empty.pages().empty());
}

TEST(VehicleHistoryPages, ThirtyEightLinesAndTheHeadingCarriedOver)
{
    // 3 slips (rows 0-3), 40 slips (rows 4-44), 1 slip (rows 45-46).
    const auto pages = VehicleHistoryPages::plan({3, 40, 1}, {0, 4, 45}, 38);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 38u);
    EXPECT_EQ(pages[0][4], 4);   // the second vehicle's heading
    EXPECT_EQ(pages[0][37], 37); // its 33rd slip
    const std::vector<int> second{4, 38, 39, 40, 41, 42, 43, 44, 45, 46};
    EXPECT_EQ(pages[1], second);

    // With 37 lines used a vehicle starts on the next page, never as a
    // heading alone at the foot.
    const auto full = VehicleHistoryPages::plan({36, 2}, {0, 37}, 38);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].size(), 37u);
    EXPECT_EQ(full[1], (std::vector<int>{37, 38, 39}));
}

TEST(VehicleHistoryChecks, EachWayChecksItsOwnRange)
{
    VehicleHistorySelection selection;
    selection.vehicles.codeFrom = 9;
    selection.vehicles.codeTo = 8;
    EXPECT_FALSE(selection.check()); // the vehicle range is not used
    selection.by = By::Vehicles;
    const auto refused = selection.check();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->field, ReportRefusal::Field::VehicleFrom);
    EXPECT_EQ(refused->message, u("終了車輌ｺｰﾄﾞが開始車輌ｺｰﾄﾞより小さくなっています！"));
    selection.customers.codeFrom = 5;
    selection.customers.codeTo = 4;
    selection.vehicles.codeTo = 9;
    EXPECT_FALSE(selection.check());
    selection.by = By::Customers;
    EXPECT_EQ(selection.check()->field, ReportRefusal::Field::CodeFrom);
}

} // namespace
