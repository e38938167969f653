/*
 * Builds a dialog about the open table: its name in bold, its source, citation and licence text in
 * a read-only box, how many foods and groups it has, and its folder. The constructor builds
 * everything. It reads the name and the text from FonteDe of the table's folder, and it reads the
 * counts from the table's own lists. The only way out is the close button, which accepts the
 * dialog.
 */
#include "SobTabUnit.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "Fonte.h"
#include "Texto.h"

namespace zavo {

TSobTabForm::TSobTabForm(const TTabela& tabela, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("SobTabForm"));
    setWindowTitle(QStringLiteral("Sobre a tabela"));
    const TFonte fonte = FonteDe(tabela.PasDad);

    NomTabLabel = new QLabel(QString::fromStdString(fonte.Nome), this);
    NomTabLabel->setObjectName(QStringLiteral("NomTabLabel"));
    // Plain text, so a name with markup characters shows exactly as it is written.
    NomTabLabel->setTextFormat(Qt::PlainText);
    QFont negrito = NomTabLabel->font();
    negrito.setBold(true);
    NomTabLabel->setFont(negrito);
    NomTabLabel->setWordWrap(true);

    auto* rotuloFonte = new QLabel(QStringLiteral("Fonte, &citação e licença:"), this);
    FonTabMemo = new QPlainTextEdit(this);
    FonTabMemo->setObjectName(QStringLiteral("FonTabMemo"));
    FonTabMemo->setReadOnly(true);
    // Read only, and still a stop of Tab, where the arrows move through the text.
    FonTabMemo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    FonTabMemo->setTabChangesFocus(true);
    FonTabMemo->setPlainText(QString::fromStdString(fonte.Texto));
    FonTabMemo->setAccessibleName(QStringLiteral("Fonte, citação e licença"));
    // Wide and tall enough for the file's own lines, as far as the screen allows: its author broke
    // them where they belong, and a second wrap at another width leaves them ragged.
    const QFontMetrics medida(FonTabMemo->font());
    // The width in pixels of the widest line of the text.
    int largura = 0;
    const QStringList linhas = FonTabMemo->toPlainText().split(QLatin1Char('\n'));
    for (const QString& l : linhas) largura = std::max(largura, medida.horizontalAdvance(l));
    // Room around the text: the frame and the document margin on both sides, one scrollbar's
    // width, and 4 pixels to spare.
    const int margens = 2 * (FonTabMemo->frameWidth() + static_cast<int>(FonTabMemo->document()->documentMargin())) +
                        FonTabMemo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const QRect livre = FonTabMemo->screen()->availableGeometry();
    FonTabMemo->setMinimumSize(std::clamp(largura + margens, 520, std::max(520, livre.width() - 80)),
                               std::clamp(static_cast<int>(linhas.size()) * medida.lineSpacing() + margens, 180,
                                          std::max(180, livre.height() / 2)));
    // Alt+C, from "&citação", moves the focus to the memo.
    rotuloFonte->setBuddy(FonTabMemo);

    // A table without a list counts zero for it.
    const int alimentos = tabela.LisIng ? tabela.LisIng->Count() : 0;
    const int grupos = tabela.LisGru ? tabela.LisGru->Count() : 0;
    ConTabLabel = new QLabel(QStringLiteral("Alimentos: %1    Grupos: %2").arg(alimentos).arg(grupos), this);
    ConTabLabel->setObjectName(QStringLiteral("ConTabLabel"));
    PasTabLabel = new QLabel(QStringLiteral("Pasta: %1").arg(CaminhoParaQString(tabela.PasDad)), this);
    PasTabLabel->setObjectName(QStringLiteral("PasTabLabel"));
    PasTabLabel->setTextFormat(Qt::PlainText);
    PasTabLabel->setWordWrap(true);
    // The path can be selected with the mouse, so it can be copied.
    PasTabLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FechaButton = new QPushButton(QStringLiteral("&Fecha"), this);
    FechaButton->setObjectName(QStringLiteral("FechaButton"));
    // Enter closes the dialog, and so does a click.
    FechaButton->setDefault(true);
    connect(FechaButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(FechaButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NomTabLabel);
    layout->addWidget(rotuloFonte);
    layout->addWidget(FonTabMemo, 1);
    layout->addWidget(ConTabLabel);
    layout->addWidget(PasTabLabel);
    layout->addLayout(botoes);
    FechaButton->setFocus();
}

}  // namespace zavo
