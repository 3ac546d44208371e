#pragma once
// A shop of demo size whose vehicles have slips of every kind, for the
// vehicle history list: owners in an order of codes unlike their reading
// order, a vehicle without slips, placeholders of a customer and of a
// vehicle that both have slips, and a vehicle without an owner.

#include "data/engine/DayNumber.h"
#include "data/tables/DaoRecordsets.h"
#include "support/CustomerBuilder.h"
#include "support/RecordBuilder.h"
#include "support/Utf8.h"
#include "support/VehicleBuilder.h"

#include <QDate>

namespace kv::test {

class SlipHeaderBuilder : public RecordBuilder<CDaoSyaHeadSet, SlipHeaderBuilder> {
public:
    SlipHeaderBuilder(int number, int vehicle, int kind, const QDate& issued)
    {
        set(&CDaoSyaHeadSet::m_DenNo, number);
        set(&CDaoSyaHeadSet::m_CarCode, vehicle);
        set(&CDaoSyaHeadSet::m_DenKind, kind);
        set(&CDaoSyaHeadSet::m_HatuDate, kv::data::toDayNumber(issued, QTime(10, 0)));
    }
    SlipHeaderBuilder& total(int amount) { return set(&CDaoSyaHeadSet::m_Tot, amount); }
    SlipHeaderBuilder& mileage(int km) { return set(&CDaoSyaHeadSet::m_Km, km); }
    SlipHeaderBuilder& category(int code) { return set(&CDaoSyaHeadSet::m_NyuukoKbnCode, code); }
};

// The makes the vehicles name: entry i is make i.
inline QStringList historyMakes()
{
    return {QString(), u("トヨタ"), u("日産")};
}

inline void writeHistoryShop(kv::data::DataStore& store)
{
    // Code order 1, 2, 3, 4, 6; reading order 3, 6, 2, 4, 1.
    CustomerBuilder(1).name(u("和田商店")).reading(u("ﾜﾀﾞ")).insertInto(store);
    CustomerBuilder(2).name(u("加藤工業")).reading(u("ｶﾄｳ")).insertInto(store);
    CustomerBuilder(3).name(u("朝日運送")).reading(u("ｱｻﾋ")).insertInto(store);
    CustomerBuilder(4).name(u("田中商会")).reading(u("ﾀﾅｶ")).insertInto(store);
    CustomerBuilder(5).name(u("新規作成中")).reading(u("ｱ")).insertInto(store);
    CustomerBuilder(6).name(u("伊藤"), u("一郎")).reading(u("ｲﾄｳ")).insertInto(store);

    CDaoNyuukoKbnSet categories(store.connectionFor(CDaoNyuukoKbnSet::tableDef()));
    EXPECT_TRUE(categories.Open() && categories.AddNew());
    categories.m_NyuukoKbn = u("車検");
    EXPECT_TRUE(categories.Update());
    const int inspection = categories.m_NyuukoKbnCode;

    VehicleBuilder(10).owner(3).chassis("C-10").plate(u("品川"), 500, u("あ"), 1010).maker(2).model(u("ノート"))
        .insertInto(store);
    VehicleBuilder(11).owner(1).chassis("C-11").plate(u("品川"), 300, u("さ"), 1111).maker(1).model(u("プリウス"))
        .insertInto(store);
    VehicleBuilder(12).owner(1).chassis("C-12").plate(u("足立"), 400, u("た"), 1212).maker(1).model(u("ハイエース"))
        .insertInto(store);
    VehicleBuilder(13).owner(2).chassis("C-13").insertInto(store);
    VehicleBuilder(14).owner(4).chassis("C-14").insertInto(store);
    VehicleBuilder(15).owner(5).chassis("C-15").insertInto(store);
    VehicleBuilder(16).owner(6).chassis(u("新規作成中")).insertInto(store);
    VehicleBuilder(17).owner(0).chassis("C-17").insertInto(store);

    // Written out of date order.
    SlipHeaderBuilder(101, 12, 0, QDate(2024, 2, 20)).total(30000).mileage(45000).category(inspection)
        .insertInto(store);
    SlipHeaderBuilder(102, 12, 0, QDate(2023, 1, 10)).total(10000).mileage(30000).insertInto(store);
    SlipHeaderBuilder(103, 12, 3, QDate(2023, 6, 1)).total(5000).insertInto(store);
    SlipHeaderBuilder(104, 11, 0, QDate(2024, 5, 1)).total(20000).mileage(12345).insertInto(store);
    SlipHeaderBuilder(105, 10, 0, QDate(2022, 3, 3)).total(7000).insertInto(store);
    SlipHeaderBuilder(106, 13, 2, QDate(2024, 7, 7)).total(1000).insertInto(store);
    SlipHeaderBuilder(107, 15, 0, QDate(2024, 1, 1)).total(900).insertInto(store);
    SlipHeaderBuilder(108, 16, 0, QDate(2024, 1, 2)).total(800).insertInto(store);
    SlipHeaderBuilder(109, 17, 0, QDate(2021, 1, 1)).total(700).insertInto(store);
}

} // namespace kv::test
