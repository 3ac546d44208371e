#pragma once

#include "reports/ui/ListReportDialog.h"

class QComboBox;
class QPushButton;

namespace kv {
class CEditEx;
}

namespace kv::masters {
class PanelPickSource;
}

namespace kv::reports {

// 初年度該当車輌一覧: the vehicles first registered within a span of days,
// narrowed by a make and a model pattern. The model pick list opens from
// the model text (its button or Ctrl+Space) on the models of the chosen
// make, and puts the make and the model chosen there into the dialog.
class CDPrintSyonen final : public ListReportDialog {
    Q_OBJECT
public:
    static constexpr int kKind = 9;

    explicit CDPrintSyonen(Setup setup);
    ~CDPrintSyonen() override;

    CEditEx* startField() const { return m_start; }
    CEditEx* endField() const { return m_end; }
    QComboBox* makeBox() const { return m_make; }
    CEditEx* modelField() const { return m_model; }
    QPushButton* modelListButton() const { return m_modelList; }
    // Opens the model pick list over this dialog, which stays disabled
    // until the list closes.
    void openModelList();

protected:
    bool checkFields() override;
    std::unique_ptr<ListReport> makeList() override;

private:
    CEditEx* m_start;
    CEditEx* m_end;
    QComboBox* m_make;
    CEditEx* m_model;
    QPushButton* m_modelList;
    std::unique_ptr<masters::PanelPickSource> m_models;
    QPointer<QWidget> m_openList; // reads m_models while open
    QDate m_first;
    QDate m_last;
};

} // namespace kv::reports
