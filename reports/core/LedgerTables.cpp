#include "reports/core/LedgerTables.h"

#include "data/tables/LedgerTexts.h"
#include "data/tables/VehicleTexts.h"

namespace kv::reports::LedgerTables {

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

ReportColumn codeColumn()
{
    return ReportColumn::text(QStringLiteral("顧客ｺｰﾄﾞ"), 220, ReportColumn::Align::Right);
}

ReportRow billingRow(const QString& code, const QString& name, const BillingFigures& figures)
{
    return {code,
            name,
            figures.carryOver,
            figures.receipts,
            figures.periodAmount,
            figures.billingAmount,
            qint64(figures.periodSales)};
}

// The ledger list's lines read one at a time, as the printout pages them.
class LedgerListTable final : public ReportTable {
public:
    LedgerListTable(LedgerList list, QStringList headings)
        : m_list(std::move(list))
        , m_headings(std::move(headings))
    {
        if (m_list.lines.empty())
            return;
        qint64 sales = 0, receipts = 0, balances = 0;
        for (size_t i = 0; i < m_list.lines.size(); ++i) {
            const LedgerList::Line& line = m_list.lines[i];
            if (line.row) {
                sales += BillingRule::saleAmount(*line.row);
                receipts += receiptsOf(*line.row);
            }
            const bool lastOfCustomer =
                i + 1 == m_list.lines.size() || m_list.lines[i + 1].customer != line.customer;
            if (lastOfCustomer)
                balances += line.balance;
        }
        m_totals = ReportRow{QString(), QStringLiteral("合計"), QVariant(), QString(), QString(), QString(),
                             sales,     receipts,               balances};
    }

    QString title() const override { return QStringLiteral("元帳"); }
    QStringList headings() const override { return m_headings; }
    std::vector<ReportColumn> columns() const override
    {
        return {codeColumn(),
                ReportColumn::text(QStringLiteral("顧客名"), 520),
                ReportColumn::date(QStringLiteral("日付"), 230),
                ReportColumn::text(QStringLiteral("伝票番号"), 200, ReportColumn::Align::Centre),
                ReportColumn::text(QStringLiteral("入庫区分"), 300),
                ReportColumn::text(QStringLiteral("摘要"), 400),
                ReportColumn::amount(QStringLiteral("売上"), 280),
                ReportColumn::amount(QStringLiteral("入金"), 280),
                ReportColumn::amount(QStringLiteral("残高"), 320)};
    }
    int rowCount() override { return int(m_list.lines.size()); }
    ReportRow row(int index) override
    {
        if (index < 0 || index >= rowCount())
            return ReportRow(columns().size());
        const LedgerList::Line& line = m_list.lines[size_t(index)];
        const ListedCustomer& customer = m_list.customers[line.customer];
        const QString code = QString::number(customer.code);
        if (!line.row)
            return {code,      customer.name, QDate(), QString(), QStringLiteral("前回繰越"), QString(),
                    QVariant(), QVariant(),   line.balance};
        const data::ToriJnlRow& row = *line.row;
        return {code,
                customer.name,
                data::VehicleTexts::dateOf(row.m_Date),
                data::LedgerTexts::slipNumber(row),
                m_list.categoryNames.value(row.m_NyuukoKbnCode),
                row.m_Tekiyo,
                BillingRule::saleAmount(row),
                receiptsOf(row),
                line.balance};
    }
    std::optional<ReportRow> totals() override { return m_totals; }

private:
    static qint64 receiptsOf(const data::ToriJnlRow& row) { return qint64(row.m_Nyu) + row.m_NyuCho; }

    LedgerList m_list;
    QStringList m_headings;
    std::optional<ReportRow> m_totals;
};

} // namespace

std::unique_ptr<ReportTable> ledger(LedgerList list, const CustomerSelection& selection, const ReportPeriod& period)
{
    return std::make_unique<LedgerListTable>(std::move(list),
                                             QStringList{customerHeading(selection), periodHeading(period)});
}

std::unique_ptr<ReportTable> billing(const BillingOutcome& billed, const CustomerSelection& selection,
                                     const ReportPeriod& period)
{
    std::vector<ReportRow> rows;
    rows.reserve(billed.customers.size());
    for (const CustomerBilling& one : billed.customers)
        rows.push_back(billingRow(QString::number(one.customer.code), one.customer.name, one.figures));
    std::optional<ReportRow> totals;
    if (!rows.empty())
        totals = billingRow(QString(), QStringLiteral("合計"), billed.totals());
    return std::make_unique<FixedReportTable>(
        QStringLiteral("請求一覧"), QStringList{customerHeading(selection), periodHeading(period)},
        std::vector<ReportColumn>{codeColumn(), ReportColumn::text(QStringLiteral("顧客名"), 760),
                                  ReportColumn::amount(QStringLiteral("前回繰越"), 300),
                                  ReportColumn::amount(QStringLiteral("入金額"), 300),
                                  ReportColumn::amount(QStringLiteral("今回売上"), 300),
                                  ReportColumn::amount(QStringLiteral("今回請求額"), 320),
                                  ReportColumn::amount(QStringLiteral("件数"), 160)},
        std::move(rows), std::move(totals));
}

std::unique_ptr<ReportTable> receivables(const ReceivablesList& owed, CustomerSelection::Order order,
                                         const QDate& lastDay)
{
    std::vector<ReportRow> rows;
    rows.reserve(owed.rows.size());
    for (const ReceivablesList::Row& row : owed.rows)
        rows.push_back({QString::number(row.customer.code), row.customer.name, row.balance});
    std::optional<ReportRow> totals;
    if (!rows.empty())
        totals = ReportRow{QString(), QStringLiteral("合計"), owed.total()};
    const QString orderText =
        order == CustomerSelection::Order::Reading ? QStringLiteral("ﾌﾘｶﾞﾅ順") : QStringLiteral("顧客ｺｰﾄﾞ順");
    return std::make_unique<FixedReportTable>(
        QStringLiteral("売掛残金一覧"),
        QStringList{QStringLiteral("%1  %2 現在").arg(orderText, lastDay.toString(kDateFormat))},
        std::vector<ReportColumn>{codeColumn(), ReportColumn::text(QStringLiteral("顧客名"), 900),
                                  ReportColumn::amount(QStringLiteral("売掛残金"), 360)},
        std::move(rows), std::move(totals));
}

QString customerHeading(const CustomerSelection& selection)
{
    QString text = selection.order == CustomerSelection::Order::Reading
        ? QStringLiteral("顧客ﾌﾘｶﾞﾅ %1 ～ %2").arg(selection.readingFrom.trimmed(), selection.readingTo.trimmed())
        : QStringLiteral("顧客ｺｰﾄﾞ %1 ～ %2").arg(selection.codeFrom).arg(selection.codeTo);
    if (selection.closingDay != 0)
        text += QStringLiteral("  締日 %1").arg(selection.closingDay);
    return text;
}

QString periodHeading(const ReportPeriod& period)
{
    return QStringLiteral("期間 %1 ～ %2").arg(period.first.toString(kDateFormat), period.last.toString(kDateFormat));
}

} // namespace kv::reports::LedgerTables
