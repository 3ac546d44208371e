#include "reports/core/SalesAnalysisTables.h"

#include "reports/core/LedgerTables.h"

namespace kv::reports::SalesAnalysisTables {

namespace {

const QString kTitle = QStringLiteral("売上分析表");

// width: what the paper leaves each of the seven.
std::vector<ReportColumn> measureColumns(int width)
{
    std::vector<ReportColumn> columns;
    for (const char* title : {"部品", "工賃", "その他", "売上", "諸費用", "消費税", "合計"})
        columns.push_back(ReportColumn::amount(QString::fromUtf8(title), width));
    return columns;
}

void appendMeasures(ReportRow& row, const SalesMeasures& m)
{
    for (const qint64 amount : {m.parts, m.labour, m.other, m.sales, m.expenses, m.tax, m.total})
        row.push_back(amount);
}

// The rows are the detail's, turned into cells only when a page or the
// CSV file asks for them.
class DetailTable final : public ReportTable {
public:
    DetailTable(SalesAnalysisDetail detail, const ReportPeriod& period)
        : m_detail(std::move(detail))
        , m_headings{QStringLiteral("明細  入庫区分 %1").arg(m_detail.entry.name),
                     LedgerTables::periodHeading(period)}
    {
    }

    QString title() const override { return kTitle; }
    QStringList headings() const override { return m_headings; }
    std::vector<ReportColumn> columns() const override
    {
        std::vector<ReportColumn> columns{ReportColumn::date(QStringLiteral("日付"), 220),
                                          ReportColumn::text(QStringLiteral("伝票番号"), 180, ReportColumn::Align::Right),
                                          ReportColumn::text(QStringLiteral("顧客ｺｰﾄﾞ"), 180, ReportColumn::Align::Right)};
        if (m_detail.receipts) {
            columns.push_back(ReportColumn::text(QStringLiteral("顧客名"), 700));
            columns.push_back(ReportColumn::text(QStringLiteral("摘要"), 600));
            columns.push_back(ReportColumn::amount(QStringLiteral("入金"), 270));
            columns.push_back(ReportColumn::amount(QStringLiteral("調整"), 270));
            columns.push_back(ReportColumn::amount(QStringLiteral("入金計"), 270));
        } else {
            columns.push_back(ReportColumn::text(QStringLiteral("顧客名"), 410));
            const std::vector<ReportColumn> measures = measureColumns(250);
            columns.insert(columns.end(), measures.begin(), measures.end());
        }
        return columns;
    }
    int rowCount() override { return int(m_detail.rows.size()); }
    ReportRow row(int index) override
    {
        if (index < 0 || index >= rowCount())
            return {};
        const SalesAnalysisDetail::Row& one = m_detail.rows[size_t(index)];
        ReportRow cells{one.date, one.slip == 0 ? QString() : QString::number(one.slip),
                        QString::number(one.customer), m_detail.names.value(one.customer)};
        if (m_detail.receipts) {
            cells.insert(cells.end(), {one.note, one.received, one.adjustment, one.amounts.total});
        } else {
            appendMeasures(cells, one.amounts);
        }
        return cells;
    }
    std::optional<ReportRow> totals() override
    {
        if (m_detail.rows.empty())
            return std::nullopt;
        const SalesMeasures& sums = m_detail.sums();
        ReportRow cells{QDate(), QStringLiteral("合計"), QString(), QStringLiteral("%L1件").arg(sums.count)};
        if (m_detail.receipts) {
            cells.insert(cells.end(), {QString(), QVariant(), QVariant(), sums.total});
        } else {
            appendMeasures(cells, sums);
        }
        return cells;
    }

private:
    SalesAnalysisDetail m_detail;
    QStringList m_headings;
};

} // namespace

std::unique_ptr<ReportTable> summary(const SalesAnalysisSummary& summary, const ReportPeriod& period)
{
    std::vector<ReportRow> rows;
    for (size_t slot = 0; slot < summary.slotted.size(); ++slot) {
        const SalesMeasures& m = summary.figures.slot(int(slot));
        ReportRow row{summary.slotted[slot].name, m.count};
        appendMeasures(row, m);
        rows.push_back(std::move(row));
    }
    std::optional<ReportRow> totals;
    if (!rows.empty()) {
        totals = ReportRow{QStringLiteral("合計"), summary.figures.grand().count};
        appendMeasures(*totals, summary.figures.grand());
    }
    std::vector<ReportColumn> columns{ReportColumn::text(QStringLiteral("入庫区分"), 500),
                                      ReportColumn::amount(QStringLiteral("件数"), 200)};
    const std::vector<ReportColumn> measures = measureColumns(270);
    columns.insert(columns.end(), measures.begin(), measures.end());
    return std::make_unique<FixedReportTable>(kTitle,
                                              QStringList{QStringLiteral("集計"), LedgerTables::periodHeading(period)},
                                              std::move(columns), std::move(rows), std::move(totals));
}

std::unique_ptr<ReportTable> detail(SalesAnalysisDetail detail, const ReportPeriod& period)
{
    return std::make_unique<DetailTable>(std::move(detail), period);
}

} // namespace kv::reports::SalesAnalysisTables
