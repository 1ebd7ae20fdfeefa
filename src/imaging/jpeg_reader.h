#pragma once
// The JPEG reader's decoding of a file's bytes, with the choice of where a progression that
// repeats or skips a step is stopped, so that each of its two guards can be tried alone.
#include <QByteArray>
#include <QImage>

#include "imaging/picture_refusal.h"

// Where the scans' progression is checked: on the bytes before libjpeg starts, with the
// passes over the picture it asks (and again by libjpeg's warning), or only by libjpeg's
// warning of a bit sent twice, the reader's second guard.
enum class JpegProgressionCheck { OnTheBytes, DecoderWarningOnly };

// Decodes a JPEG file's bytes as ReadJpegFile does (the reader is not named in the refusal).
bool DecodeJpegBytes(const QByteArray& bytes, QImage& image, PictureRefusal& refusal,
                     JpegProgressionCheck check = JpegProgressionCheck::OnTheBytes);
