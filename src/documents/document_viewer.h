#pragma once

#include "common/app_context.h"
#include "common/printing/report.h"
#include "common/widgets/unsaved_work.h"
#include "document_kind.h"
#include "document_navigator.h"
#include "stored_document.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class DocumentLineGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// `Fllcgd1` / `Fllxsd1`: a saved document read-only, header and lines, and
// the steps through the documents of the list that opened it. It reads the
// documents itself and shows the lines in a grid of its own.
class DocumentViewer : public QWidget, public UnsavedWork {
    Q_OBJECT
public:
    using Printer = std::function<void(QWidget *parent, const Report &slip)>;

    DocumentViewer(const DocumentKind &kind, const AppContext &context, QWidget *parent = nullptr);

    // Opens the kind's one viewer in the MDI area (or brings it back) on the
    // document at `index` of the navigator. A number that more than one
    // document carries opens nothing: `asker` is told so, naming it.
    static DocumentViewer *open(const AppContext &context, const DocumentKind &kind,
                                std::unique_ptr<DocumentNavigator> navigator, int index, QWidget *asker);

    void setNavigator(std::unique_ptr<DocumentNavigator> navigator, int index);
    // How 打印 shows the slip (the preview, unless a test looks instead).
    void setPrinter(Printer printer) { m_printer = std::move(printer); }
    int currentIndex() const { return m_index; }
    QString currentNumber() const;

    void first();
    void prior();
    void next();
    void last();
    void print();

    // UnsavedWork: a viewer only shows; it closes when the data go, asking nothing.
    bool hasUnsavedWork() const override { return false; }

    // The viewer's own size in the work area; the layout would make it narrower.
    QSize sizeHint() const override { return {812, 523}; }

private:
    // Another window changed documents of this kind: the one shown is read
    // again while it still exists (an un-approve shows 未审核 at once).
    void documentsChanged(const QStringList &tables);
    QLineEdit *field(const QString &name, const QString &caption);
    // Why read() found nothing.
    enum class Missing { Failed, Gone, Shared };
    // The document of `number` for `operation` (查单, 打印); nothing, the
    // staff told why, when it cannot be read, is gone, or is shared with another.
    std::optional<StoredDocument> read(const QString &number, const QString &operation, Missing *why);
    void load(int index);
    void closeLater();

    const DocumentKind &m_kind;
    AppContext m_context;
    std::unique_ptr<DocumentNavigator> m_navigator;
    int m_index = -1;
    Printer m_printer;

    QHash<QString, QLineEdit *> m_fields;
    QLabel *m_shbj, *m_hjsl, *m_hjje;
    DocumentLineGrid *m_grid;
    QHash<QString, QPushButton *> m_buttons;
};
