#include "reports/core/VehicleSelection.h"

#include "reports/core/FilterText.h"

namespace kv::reports {

QString VehicleSelection::filter() const
{
    return QStringLiteral("CarCode >= %1 AND CarCode <= %2 AND ").arg(codeFrom).arg(codeTo)
        + notPlaceholder();
}

std::optional<ReportRefusal> VehicleSelection::check() const
{
    if (codeFrom > codeTo)
        return ReportRefusal{ReportRefusal::Field::VehicleFrom,
                             QStringLiteral("終了車輌ｺｰﾄﾞが開始車輌ｺｰﾄﾞより小さくなっています！")};
    return std::nullopt;
}

QString VehicleSelection::notPlaceholder()
{
    return QStringLiteral("Syatai <> ") + FilterText::text(FilterText::placeholder());
}

} // namespace kv::reports
