#pragma once

#include "common/app_context.h"
#include "common/widgets/chosen_text.h"
#include "common/widgets/unsaved_work.h"
#include "document_session.h"
#include "entry_form_widgets.h"
#include "masterdata/product_line_target.h"

#include <QWidget>
#include <functional>
#include <optional>

// The entry form of one document kind (purchase 采购入库单 first): header,
// line entry, grid, totals, amounts and the F5-F12 operations. The rules are
// in DocumentSession, the widgets and their layout in EntryFormWidgets; the
// form gathers input and shows results.
class DocumentEntryForm : public QWidget, public ProductLineTarget, public UnsavedWork {
    Q_OBJECT
public:
    // What a party picker chose: the name, and for customers the address
    // followed by the phone.
    struct PartyChoice {
        QString name;
        QString contact;
    };

    // Windows this form opens that live elsewhere; the wiring sets them.
    struct Hooks {
        std::function<QString(QWidget *parent)> pickEmployee;           // "" when cancelled
        std::function<std::optional<PartyChoice>(DocumentEntryForm *form)> pickParty;
        std::function<void(ProductLineTarget *target)> openProductPicker;
        std::function<void(DocumentEntryForm *form)> resumePending;     // 取单
        std::function<void(DocumentEntryForm *form)> print;             // 打印, after the checks
        // 打印结单: the document just saved under this number, straight to the printer.
        std::function<void(DocumentEntryForm *form, const QString &number)> printSaved;
        std::function<void(DocumentEntryForm *form, qint64 lineId)> editLine;
    };

    DocumentEntryForm(const DocumentKind &kind, const AppContext &context, QWidget *parent = nullptr);
    ~DocumentEntryForm() override;

    void setHooks(const Hooks &hooks) { m_hooks = hooks; }
    DocumentSession &session() { return m_session; }
    // The header as the document stands now: the typed fields as typed; the
    // employee and a picked party as chosen, the totals as the lines make
    // them (the read-only fields only show them).
    DocumentHeader header() const;
    // Loads a pending document of this kind and switches to 修改; a number
    // two documents carry is refused with a message, the form left as it was.
    bool resumeDocument(const QString &number);
    // Re-reads the lines and totals (after the line editor changed a line).
    void refreshLines();

    // ProductLineTarget
    PriceColumn priceColumn() const override { return m_session.kind().priceColumn; }
    void appendChosenProduct(const ProductRow &product) override;
    QWidget *targetWindow() const override { return const_cast<DocumentEntryForm *>(this); }

    // UnsavedWork: lines added or removed and not saved yet, which closing abandons.
    bool hasUnsavedWork() const override;

signals:
    void closing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void wireButtons();
    void wireKeys();

    void reset();              // a new document with a fresh number
    void startAnew();          // 开单
    void addLine();
    void deleteLine();
    void editLine();
    void printDocument();
    void printAndClose();      // 打印结单
    // 挂单 or 结单; the number saved, or "" when nothing was saved.
    QString save(bool approve);
    // After a save: the open lists of the tables it wrote re-query.
    void tellOpenLists(bool approved);
    void pickEmployee();
    void pickParty();
    void openProductPicker();
    void lookUpCode(const QString &code);
    void enterPressed(QWidget *w);
    void clearLineEntry();
    void fail(const CheckFailure &failure);
    void closeLater();
    bool guard(const std::function<void()> &work);
    // The party: typed (retail) or as its picker chose it.
    QString party() const;

    DocumentSession m_session;
    AppContext m_context;
    Hooks m_hooks;
    std::optional<ProductRow> m_product;   // the product the typed code found
    DocumentSession::Totals m_totals;      // of the lines the grid shows
    const EntryFormWidgets m_ui;
    ChosenText m_jsr{m_ui.jsr};
    ChosenText m_party{m_ui.party};
};
