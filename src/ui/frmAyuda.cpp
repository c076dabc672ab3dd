/*
 * Shows help pages in a separate window built around one text browser, which holds both the
 * current page and the history. The Contents button goes through MuestraPagina, the same entry
 * other code uses, while Back and Forward act on the browser directly and follow its signals to
 * know when they can be used.
 */
#include "ui/frmAyuda.h"

#include "ui/Ayuda.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace calquin {

// Qt::Window makes it a top-level window even with a parent; without that flag it would be drawn
// inside the parent.
frmAyuda::frmAyuda(QWidget* padre) : QWidget(padre, Qt::Window), txtAyuda_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Calquin"));
    setWindowIcon(QIcon(QStringLiteral(":/iconos/ayuda.svg")));
    txtAyuda_->setObjectName(QStringLiteral("txtAyuda"));
    txtAyuda_->setOpenExternalLinks(true);

    auto* barra = new QToolBar(this);
    auto* atras = barra->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("Atrás"));
    auto* adelante = barra->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("Adelante"));
    auto* contenido = barra->addAction(QIcon(QStringLiteral(":/iconos/ayuda.svg")), QStringLiteral("Contenido"));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // There is no history yet, and the browser's signals report later changes, so the initial
    // state is set by hand.
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(atras, &QAction::triggered, txtAyuda_, &QTextBrowser::backward);
    connect(adelante, &QAction::triggered, txtAyuda_, &QTextBrowser::forward);
    connect(txtAyuda_, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
    connect(txtAyuda_, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
    connect(contenido, &QAction::triggered, this,
            [this] { MuestraPagina(QUrl(PaginaDeTema(kTemaContenido))); });

    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(barra);
    capas->addWidget(txtAyuda_);
    resize(680, 540);
}

void frmAyuda::keyPressEvent(QKeyEvent* evento) {
    // Escape with a modifier goes on to the base class, as does any other key.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void frmAyuda::MuestraPagina(const QUrl& pagina) { txtAyuda_->setSource(pagina); }

QUrl frmAyuda::Pagina() const { return txtAyuda_->source(); }

QString frmAyuda::TextoPagina() const { return txtAyuda_->toPlainText(); }

}  // namespace calquin
