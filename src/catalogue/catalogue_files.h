#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "base/result.h"

namespace quayline {

// Where the catalogue windows find their files. The catalogue, the cable index
// and pictures, and the logo live in the program folder, the one place the
// sheets use too, so the list shown and the list edited are the same file.
// The shipped data (technical-note pictures, hint picture, icon) is read from
// where the program's data was installed.
struct CatalogueFolders {
    QString catalogue;  // the program folder
    QString data;       // the shipped data
    Status installed;   // why the shipped files could not be put in place, if so

    // The file `name` is read from: the program folder's own (in any letter
    // case). Only when the shipped files could not all be put in place, and
    // that name holds no plain file (the folder could not be made, or a
    // link, FIFO, device or folder there was left alone), the shipped copy,
    // read only.
    QString file(const QString& name) const;
};

// The shipped data: $QUAYLINE_DATA when set, else share/quayline of the
// installed program, else the source tree's data folder for a build that
// was not installed, else the executable's own folder (a portable folder).
// Empty when none of them holds the catalogue.
QString shipped_data_folder();

// The program folder with the shipped catalogue put into it on first use.
CatalogueFolders catalogue_folders();

// The files first use copies into the program folder: the catalogue, the
// cable index and pictures, the sheets' logo.
QStringList shipped_catalogue_files(const QString& data_folder);

// Copies each of those files whose name nothing has in `folder`; never
// overwrites one the user has, and leaves a link, FIFO, device or folder at
// a name alone, never following or replacing it. A copy appears only
// whole: one cut short (a full disk) is not left behind to pass for the
// user's file at the next start. The failure names each file it could not
// copy and why, and each name it left alone.
Status install_shipped_catalogue(const QString& data_folder, const QString& folder);

// A file of the shipped data in `data_folder`; empty when there is no such
// folder, so that nothing is looked for in the current folder instead.
QString shipped_file(const QString& data_folder, const QString& name);

// Pictures the windows show, in the shipped data.
inline const QString kProgramIconFile = QStringLiteral("Quayline.png");
inline const QString kShowDetailsPicture = QStringLiteral("ShowDetails.bmp");
QString technical_note_picture(int note);  // "TechnicalNote01.bmp"

}  // namespace quayline
