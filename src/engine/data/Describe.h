#pragma once
// Everything the .cpp that defines a Describe(FieldTable&) needs: the table and the codecs of
// every field type.

#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/MemberField.h"
#include "engine/data/RefCodec.h"
#include "engine/scene/FieldTable.h"
