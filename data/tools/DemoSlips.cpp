#include "data/tools/DemoSlips.h"

#include "data/engine/DayNumber.h"
#include "data/engine/UnitOfWork.h"
#include "data/settings/SettingsFileId.h"
#include "data/settings/SettingsStore.h"
#include "data/tables/DaoRecordsets.h"
#include "data/tables/DataStore.h"
#include "data/tools/RecordCountWriter.h"
#include "data/tools/SampleRecordMaker.h"
#include "slips/core/LineAmount.h"
#include "slips/core/SaleLedgerRow.h"
#include "slips/core/SlipRecording.h"
#include "slips/core/SlipTotals.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace kv::data {

namespace {

// The ledger's own seed, so that other demo records do not move its rows.
constexpr std::uint64_t kDemoLedgerSeed = 20240502;

// The job categories the demo shop's sales fall into, by turns.
constexpr std::array<int, 5> kDemoJobCategories{
    SampleRecordMaker::GeneralRepair, SampleRecordMaker::Inspection, SampleRecordMaker::YearCheck,
    SampleRecordMaker::BodyAndPaint, SampleRecordMaker::PartsSale,
};

struct Sale {
    int customer = 0;
    QDate day;
    QTime time; // of the working day
    int category = 0;
    bool estimate = false;
};

// Where a vehicle's odometer stood at its last slip and how far it is
// driven a day.
struct Odometer {
    QDate read;
    int km = 0;
    int perDay = 0;
};

class Writer {
public:
    Writer(DataStore& store, const QString& dataFolder, QDate today, QString* error)
        : m_store(store), m_settings(dataFolder), m_dataFolder(dataFolder), m_today(today),
          m_maker(kDemoLedgerSeed, today), m_error(error)
    {
    }

    bool run()
    {
        for (const SettingsFileId id : {SettingsFileId::Rounding, SettingsFileId::Shop, SettingsFileId::General}) {
            if (!m_settings.LoadSettingsFile(id))
                return failed(QStringLiteral("設定ファイルを読めません！"));
        }
        if (!m_settings.loadInvoiceIssuer())
            return failed(QStringLiteral("設定ファイルを読めません！"));
        if (!readVehicles())
            return false;
        Connection& connection = m_store.mainConnection();
        CDaoSyaHeadSet headers(connection);
        CDaoSyaJnlSet lines(connection);
        CDaoToriJnlSet ledger(connection);
        UnitOfWork work(connection);
        if (!work.isActive())
            return failed(work.lastError().description);
        for (Recordset* set : std::initializer_list<Recordset*>{&headers, &lines, &ledger}) {
            if (!set->Open())
                return failed(set->lastError().description);
        }
        for (const Sale& sale : sales()) {
            if (!writeSlip(sale, headers, lines, ledger))
                return false;
        }
        headers.Close();
        lines.Close();
        ledger.Close();
        if (!work.commit())
            return failed(work.lastError().description);
        if (m_lastNumber == 0)
            return true;
        m_settings.general().lastRecordedSlipNo = m_lastNumber;
        return storeLastSlipNumber(m_dataFolder, m_lastNumber, m_error)
               && (m_settings.SaveSettingsFile(SettingsFileId::General)
                   || failed(QStringLiteral("設定ファイルを書き込めません！")));
    }

private:
    bool failed(const QString& reason)
    {
        if (m_error)
            *m_error = reason;
        return false;
    }

    bool readVehicles()
    {
        CDaoCarSet vehicles(m_store.connectionFor(CDaoCarSet::tableDef()));
        vehicles.SetSort(QStringLiteral("CarCode"));
        if (!vehicles.Open())
            return failed(vehicles.lastError().description);
        for (; !vehicles.IsEOF(); vehicles.MoveNext())
            m_vehiclesOf[vehicles.m_KokCode].push_back(vehicles.row());
        vehicles.Close();
        return true;
    }

    // Over the twelve months up to today, about one customer in two a
    // month, numbered in the order of their days and hours as a shop
    // writes them.
    std::vector<Sale> sales()
    {
        std::vector<Sale> sales;
        int turn = 0;
        for (int monthsBack = 11; monthsBack >= 0; --monthsBack) {
            const QDate month = QDate(m_today.year(), m_today.month(), 1).addMonths(-monthsBack);
            const int lastDay = monthsBack == 0 ? m_today.day() : month.daysInMonth();
            for (const auto& [customer, vehicles] : m_vehiclesOf) {
                if (m_maker.pick(0, 1) == 0)
                    continue;
                Sale sale;
                sale.customer = customer;
                sale.day = month.addDays(m_maker.pick(0, lastDay - 1));
                sale.time = QTime(m_maker.pick(9, 17), m_maker.pick(0, 59), m_maker.pick(0, 59));
                sale.category = kDemoJobCategories[size_t(turn % int(kDemoJobCategories.size()))];
                sale.estimate = turn % DemoSlips::kEstimateEvery == DemoSlips::kEstimateEvery - 1;
                ++turn;
                sales.push_back(sale);
            }
        }
        std::stable_sort(sales.begin(), sales.end(), [](const Sale& a, const Sale& b) {
            return std::pair(a.day, a.time) < std::pair(b.day, b.time);
        });
        return sales;
    }

    // Increasing with the days between the vehicle's slips.
    int mileage(int vehicle, QDate day)
    {
        auto [it, first] = m_odometers.try_emplace(vehicle);
        Odometer& odometer = it->second;
        if (first) {
            odometer.km = m_maker.pick(5, 90) * 1000 + m_maker.pick(0, 999);
            odometer.perDay = m_maker.pick(10, 60);
        } else {
            odometer.km += int(odometer.read.daysTo(day)) * odometer.perDay + m_maker.pick(1, 50);
        }
        odometer.read = day;
        return odometer.km;
    }

    // The line amounts by the shop's rates and rounding; adds what they
    // count to the header's line totals.
    bool priceLine(CDaoSyaJnlSet& line, data::SyaheadRow& header)
    {
        const RoundingSettings& rounding = m_settings.rounding();
        const int rate = slips::LineAmount::takesBodyWorkRate(line.m_Kubun) ? header.m_BanLeba : header.m_KouLeba;
        const std::optional<int> parts = slips::LineAmount::parts(line.m_Tanka, line.m_Suuryo, rounding.parts);
        const std::optional<int> labour = slips::LineAmount::labour(rate, line.m_Sisu, rounding.labour);
        if (!parts || !labour)
            return failed(QStringLiteral("明細の金額が範囲を超えます！"));
        line.m_Kingaku = *parts;
        line.m_Koutin = *labour;
        header.m_BuhiMeiTot += slips::LineAmount::counted(*parts);
        header.m_KouMeiTot += slips::LineAmount::counted(*labour);
        return true;
    }

    bool writeSlip(const Sale& sale, CDaoSyaHeadSet& headers, CDaoSyaJnlSet& lines, CDaoToriJnlSet& ledger)
    {
        const std::vector<CarRow>& vehicles = m_vehiclesOf[sale.customer];
        const CarRow& vehicle = vehicles[size_t(m_maker.pick(0, int(vehicles.size()) - 1))];
        const bool inspection = sale.category == SampleRecordMaker::Inspection;

        data::SyaheadRow h;
        h.m_DenNo = ++m_lastNumber;
        h.m_CarCode = vehicle.m_CarCode;
        h.m_SeiKokCode = sale.customer;
        h.m_DenKind = sale.estimate ? slips::Estimate : slips::DeliveryNote;
        h.m_HatuDate = toDayNumber(sale.day, sale.time);
        h.m_NyuukoKbnCode = sale.category;
        h.m_Km = mileage(vehicle.m_CarCode, sale.day);
        // The expiry the inspection gave, as recording left it in the vehicle.
        const QDate stored = fromDayNumber(vehicle.m_Syaman).date();
        const QDate expiry = stored > sale.day ? stored : sale.day.addYears(std::max(1, vehicle.m_Yuko)).addDays(-1);
        h.m_Syaman = inspection ? toDayNumber(expiry) : kEmptyDate;
        h.m_NyuDate = toDayNumber(sale.day.addDays(-m_maker.pick(0, 3)));
        h.m_NouDate = toDayNumber(sale.day);
        h.m_KouLeba = m_settings.shop().labourRate;
        h.m_BanLeba = m_settings.shop().bodyWorkRate;
        // As a new slip starts: the further costs taxed, the agency fee as
        // the shop's setting says.
        h.m_Syo5ZeiFlag = h.m_Syo6ZeiFlag = 1;
        h.m_DaikoZeiFlag = m_settings.general().agencyFeeTaxable != 0 ? 1 : 0;

        const int lineCount = m_maker.pick(2, 4);
        SampleRecordMaker::SlipTotals unused;
        QStringList written;
        for (int lineNo = 0; lineNo < lineCount; ++lineNo) {
            if (!lines.AddNew())
                return failed(lines.lastError().description);
            // An item comes once on a slip.
            for (int draw = 0; draw < 8; ++draw) {
                m_maker.slipLine(lines, h.m_DenNo, lineNo, sale.category, unused);
                if (!written.contains(lines.m_Meisai))
                    break;
            }
            written << lines.m_Meisai;
            if (!priceLine(lines, h))
                return false;
            if (!lines.Update())
                return failed(lines.lastError().description);
        }
        if (inspection) {
            // The vehicle's stored figures, as the slip window fills them.
            h.m_Jibai = vehicle.m_Jibai;
            h.m_JyuZei = vehicle.m_JyuZei;
            h.m_Insi = vehicle.m_Insi;
            h.m_Daiko = vehicle.m_Daiko > 0 ? vehicle.m_Daiko : SampleRecordMaker::kAgencyFee;
        }
        // One slip in ten has a parts discount, in hundredths of a percent.
        h.m_BuhiNebiPer = m_maker.pick(1, 10) == 1 ? m_maker.pick(1, 10) * 100 : 0;

        slips::SlipTotals totals(m_settings.rounding(), m_settings.invoiceIssuer().isIssuer()
                                                            ? slips::SlipTotals::TaxRounding::OncePerRate
                                                            : slips::SlipTotals::TaxRounding::PerPart);
        totals.requireFreshTax();
        slips::SlipTotals::Outcome outcome = totals.recalc(slips::SlipTotals::Cause::Everything, h);
        // About one delivery note in three is paid when the car is fetched.
        if (outcome.ok && !sale.estimate && m_maker.pick(1, 3) == 1) {
            h.m_Azu = h.m_Tot;
            outcome = totals.recalc(slips::SlipTotals::Cause::Received, h);
        }
        if (!outcome.ok)
            return failed(outcome.message.isEmpty() ? slips::SlipTotals::billedRangeMessage() : outcome.message);

        if (!headers.AddNew())
            return failed(headers.lastError().description);
        headers.assign(h);
        headers.m_PrintFlag = 0;
        if (!headers.Update())
            return failed(headers.lastError().description);
        if (sale.estimate)
            return true;

        if (!ledger.AddNew())
            return failed(ledger.lastError().description);
        ledger.assign(slips::saleRowOf(h, &vehicle, h.m_HatuDate, {}));
        if (!ledger.Update())
            return failed(ledger.lastError().description);
        // A sale on credit is paid some weeks later unless that lies ahead.
        const int owed = h.m_Seikyu;
        const QDate paid = sale.day.addDays(m_maker.paymentDelay());
        if (owed == 0 || paid > m_today)
            return true;
        if (!ledger.AddNew())
            return failed(ledger.lastError().description);
        m_maker.payment(ledger, sale.customer, paid, owed);
        return ledger.Update() || failed(ledger.lastError().description);
    }

    DataStore& m_store;
    SettingsStore m_settings;
    QString m_dataFolder;
    QDate m_today;
    SampleRecordMaker m_maker;
    QString* m_error;
    std::map<int, std::vector<CarRow>> m_vehiclesOf; // by customer code
    std::map<int, Odometer> m_odometers;             // by vehicle code
    int m_lastNumber = 0;
};

} // namespace

bool DemoSlips::write(DataStore& store, const QString& dataFolder, QDate today, QString* error)
{
    return Writer(store, dataFolder, today, error).run();
}

} // namespace kv::data
