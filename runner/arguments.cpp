/*
 * Decodes each argument after the program path as UTF-8, an undecodable one still keeping its
 * place.
 */
#include "arguments.h"

#include <QStringDecoder>

QStringList moduleArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decode(QStringDecoder::Utf8);
        QString text = decode(QByteArrayView(argv[i]));
        args << (decode.hasError() ? QString() : text);
    }
    return args;
}
