#pragma once
// Everything a Describe(FieldTable&) needs: the table and the codecs of every field type.

#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldTable.h"
#include "engine/data/RefCodec.h"
