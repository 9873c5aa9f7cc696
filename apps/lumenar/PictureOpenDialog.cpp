/*
 * Answers open-file requests with a non-native Qt file dialog that carries a picture preview. Each
 * change of the current entry calls the pane's showFile, which shows either the decoded picture
 * with its size or "(None)". The request's filter text is turned into one list of Qt name filters,
 * and that list maps the 1-based filterIndex to a filter before the dialog runs and back to a
 * number afterwards. Save requests go to the wrapped responder.
 */
#include "apps/lumenar/PictureOpenDialog.h"

#include "viewer/PictureFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewSide = 180;
// Files larger than this are not read just to show a preview.
constexpr qint64 kMaxPreviewBytes = 64 * 1024 * 1024;

class PreviewPane : public QGroupBox {
public:
    explicit PreviewPane(QWidget* parent) : QGroupBox(parent)
    {
        auto* layout = new QVBoxLayout(this);
        picture_ = new QLabel(this);
        picture_->setFixedSize(kPreviewSide, kPreviewSide);
        picture_->setAlignment(Qt::AlignCenter);
        picture_->setFrameShape(QFrame::StyledPanel);
        size_ = new QLabel(this);
        size_->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture_);
        layout->addWidget(size_);
        layout->addStretch();
        showFile(QString());
    }

    void showFile(const QString& fileName)
    {
        const QFileInfo info(fileName);
        // These tests need only the name and the file's metadata, so folders, other file types and
        // oversized files are turned down before LoadPicture runs.
        if (fileName.isEmpty() || !info.isFile() || !IsPictureExtension(fileName) ||
            info.size() > kMaxPreviewBytes) {
            picture_->setPixmap(QPixmap());
            picture_->setText(QStringLiteral("(None)"));
            size_->clear();
            return;
        }
        const LoadedPicture loaded = LoadPicture(fileName);
        if (!loaded.ok()) {
            picture_->setPixmap(QPixmap());
            picture_->setText(QStringLiteral("(None)"));
            size_->clear();
            return;
        }
        QImage shown = loaded.image;
        // Only shrinks: 720 x 360 becomes 180 x 90, while 100 x 50 stays as it is. The size label
        // uses the unscaled image.
        if (shown.width() > kPreviewSide || shown.height() > kPreviewSide)
            shown = shown.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        picture_->setPixmap(QPixmap::fromImage(shown));
        size_->setText(QStringLiteral("%1 x %2").arg(loaded.image.width()).arg(loaded.image.height()));
    }

private:
    QLabel* picture_;
    QLabel* size_;
};

}  // namespace

QStringList PictureNameFilters(const QString& filter)
{
    // Drops the masks from the end of the description so that they do not appear twice: "Pictures
    // (*.a;*.b)" becomes "Pictures", then "Pictures (*.a *.b)".
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList filters;
    for (const auto& [description, masks] : Dialogs::ParseFilter(filter)) {
        QString name = description;
        name.remove(trailingMasks);
        filters << QStringLiteral("%1 (%2)").arg(name, masks.join(QLatin1Char(' ')));
    }
    return filters;
}

Dialogs::FileAnswer RunPictureOpenDialog(const Dialogs::FileRequest& request, QWidget* parent)
{
    QFileDialog dialog(parent, request.title, request.initialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the preview needs our layout
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiSelect ? QFileDialog::ExistingFiles
                                                : QFileDialog::ExistingFile);
    const QStringList filters = PictureNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Index 2 selects filters[1]; zero, negative and too large indexes select the first
        // filter.
        dialog.selectNameFilter(filters.value(std::max(0, request.filterIndex - 1), filters.first()));
    }
    auto* preview = new PreviewPane(&dialog);
    // columnCount() is one past the last column, so the pane stands to the right of everything and
    // spans all rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                     [preview](const QString& path) { preview->showFile(path); });
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
        // Fills the pane directly instead of relying on selectFile to emit currentChanged.
        preview->showFile(dialog.selectedFiles().value(0));
    }

    Dialogs::FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.files = dialog.selectedFiles();
    answer.fileName = answer.files.first();
    // indexOf gives -1 for a filter not in the list, which becomes 0; the first filter becomes 1.
    answer.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

Dialogs::FileAnswer PictureDialogResponder::file(const Dialogs::FileRequest& r)
{
    if (r.save)
        return inner_->file(r);
    return RunPictureOpenDialog(r, QApplication::activeWindow());
}
