// The standard binary formatter on the other side of the progress files, for the interop tests
// and the codec benchmark:
//   NrbfInterop.exe show STREAM              prints the record in STREAM as JSON (the shape of
//                                            `nalo save show`)
//   NrbfInterop.exe write JSONFILE STREAM    writes the record described by JSONFILE
//   NrbfInterop.exe bench STREAM...          warms the formatter up on each STREAM, prints "ready",
//                                            then for each line "K ITERATIONS" on stdin times
//                                            deserializing and serializing the K-th STREAM (from 0)
//                                            in memory and prints "read_ns: N write_ns: N" per
//                                            record, until stdin ends
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using NaloTemplateNamespace;

static class NrbfInterop
{
    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "show") return Show(args[1]);
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            if (args.Length >= 2 && args[0] == "bench") return Bench(args);
            Console.Error.WriteLine("usage: NrbfInterop.exe show STREAM | write JSONFILE STREAM | bench STREAM...");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static int Show(string path)
    {
        object record;
        using (var stream = File.OpenRead(path)) record = new BinaryFormatter().Deserialize(stream);
        var json = new StringBuilder();
        var levels = record as GalleryModule.SaveData;
        var shop = record as ShopModule.SaveData;
        if (levels != null)
        {
            json.Append("{\"kind\":\"levels\"");
            Field(json, "passedLevels", levels.passedLevels);
            Field(json, "highscores", levels.highscores);
            Field(json, "activeLevelIndex", levels.activeLevelIndex);
            Field(json, "activeLevelID", levels.activeLevelID);
            Field(json, "stage", levels.stage);
            Field(json, "checkpoint", levels.checkpoint);
            Field(json, "totalPlayedLevelCount", levels.totalPlayedLevelCount);
        }
        else if (shop != null)
        {
            json.Append("{\"kind\":\"shop\"");
            Field(json, "coins", shop.coins);
            Field(json, "unlockedItems", shop.unlockedItems);
            Field(json, "equippedItems", shop.equippedItems);
            Field(json, "nextFreeUnlock", shop.nextFreeUnlock);
            Field(json, "nextFreeUnlockProgress", shop.nextFreeUnlockProgress);
        }
        else
        {
            Console.Error.WriteLine("the root object is a " + (record == null ? "null" : record.GetType().FullName));
            return 1;
        }
        json.Append("}\n");
        var bytes = new UTF8Encoding(false).GetBytes(json.ToString());
        using (var stdout = Console.OpenStandardOutput()) stdout.Write(bytes, 0, bytes.Length);
        return 0;
    }

    static int Write(string jsonPath, string path)
    {
        var json = (Dictionary<string, object>)new JsonReader(File.ReadAllText(jsonPath, Encoding.UTF8)).Value();
        object record;
        if ((string)json["kind"] == "levels")
        {
            var levels = new GalleryModule.SaveData();
            foreach (var id in (List<object>)json["passedLevels"]) levels.passedLevels.Add((string)id);
            foreach (var score in (List<object>)json["highscores"]) levels.highscores.Add(checked((int)(long)score));
            levels.activeLevelIndex = checked((int)(long)json["activeLevelIndex"]);
            levels.activeLevelID = (string)json["activeLevelID"];
            levels.stage = checked((int)(long)json["stage"]);
            levels.checkpoint = checked((int)(long)json["checkpoint"]);
            levels.totalPlayedLevelCount = checked((int)(long)json["totalPlayedLevelCount"]);
            record = levels;
        }
        else
        {
            var shop = new ShopModule.SaveData();
            shop.coins = (long)json["coins"];
            foreach (var id in (List<object>)json["unlockedItems"]) shop.unlockedItems.Add((string)id);
            foreach (var id in (List<object>)json["equippedItems"]) shop.equippedItems.Add((string)id);
            shop.nextFreeUnlock = (string)json["nextFreeUnlock"];
            shop.nextFreeUnlockProgress = checked((int)(long)json["nextFreeUnlockProgress"]);
            record = shop;
        }
        using (var stream = File.Create(path)) new BinaryFormatter().Serialize(stream, record);
        return 0;
    }

    // Batches on request, so that the caller can time its own side in between and a change in
    // the machine's load falls on both alike.
    static int Bench(string[] args)
    {
        var streams = new List<byte[]>();
        for (int i = 1; i < args.Length; ++i) streams.Add(File.ReadAllBytes(args[i]));
        var formatter = new BinaryFormatter();
        var output = new MemoryStream();
        // Warm the JIT and the formatter's type caches first, as a running game would have.
        foreach (var bytes in streams) Time(formatter, bytes, output, 2000);
        Console.Out.WriteLine("ready");
        Console.Out.Flush();
        string line;
        while ((line = Console.In.ReadLine()) != null)
        {
            var request = line.Split(' ');
            var stream = streams[int.Parse(request[0], CultureInfo.InvariantCulture)];
            var ns = Time(formatter, stream, output, int.Parse(request[1], CultureInfo.InvariantCulture));
            Console.Out.WriteLine("read_ns: " + ns[0].ToString("F1", CultureInfo.InvariantCulture) +
                                  " write_ns: " + ns[1].ToString("F1", CultureInfo.InvariantCulture));
            Console.Out.Flush();
        }
        return 0;
    }

    // Nanoseconds per deserialization and per serialization of `bytes`.
    static double[] Time(BinaryFormatter formatter, byte[] bytes, MemoryStream output, int iterations)
    {
        object record = null;
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < iterations; ++i) record = formatter.Deserialize(new MemoryStream(bytes, false));
        double readNs = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
        clock.Restart();
        for (int i = 0; i < iterations; ++i)
        {
            output.SetLength(0);
            formatter.Serialize(output, record);
        }
        double writeNs = clock.Elapsed.TotalMilliseconds * 1e6 / iterations;
        return new[] { readNs, writeNs };
    }

    static void Field(StringBuilder json, string name, object value)
    {
        json.Append(",\"").Append(name).Append("\":");
        Value(json, value);
    }

    static void Value(StringBuilder json, object value)
    {
        if (value == null) { json.Append("null"); return; }
        var text = value as string;
        if (text != null) { Quote(json, text); return; }
        var strings = value as List<string>;
        if (strings != null)
        {
            json.Append('[');
            for (int i = 0; i < strings.Count; ++i) { if (i > 0) json.Append(','); Value(json, strings[i]); }
            json.Append(']');
            return;
        }
        var ints = value as List<int>;
        if (ints != null)
        {
            json.Append('[');
            for (int i = 0; i < ints.Count; ++i) { if (i > 0) json.Append(','); json.Append(ints[i].ToString(CultureInfo.InvariantCulture)); }
            json.Append(']');
            return;
        }
        json.Append(Convert.ToString(value, CultureInfo.InvariantCulture));
    }

    static void Quote(StringBuilder json, string text)
    {
        json.Append('"');
        foreach (char c in text)
        {
            if (c == '"' || c == '\\') json.Append('\\').Append(c);
            else if (c < 0x20) json.Append("\\u").Append(((int)c).ToString("x4"));
            else json.Append(c);
        }
        json.Append('"');
    }

    // Just enough JSON for the records: objects, arrays, strings, integers, null.
    sealed class JsonReader
    {
        readonly string text;
        int pos;

        public JsonReader(string text) { this.text = text; }

        public object Value()
        {
            Skip();
            char c = text[pos];
            if (c == '{')
            {
                var result = new Dictionary<string, object>();
                ++pos;
                Skip();
                if (text[pos] == '}') { ++pos; return result; }
                for (;;)
                {
                    Skip();
                    var key = (string)Value();
                    Skip();
                    Expect(':');
                    result[key] = Value();
                    Skip();
                    if (text[pos++] == '}') return result;
                }
            }
            if (c == '[')
            {
                var result = new List<object>();
                ++pos;
                Skip();
                if (text[pos] == ']') { ++pos; return result; }
                for (;;)
                {
                    result.Add(Value());
                    Skip();
                    if (text[pos++] == ']') return result;
                }
            }
            if (c == '"') return String();
            if (text.Substring(pos).StartsWith("null")) { pos += 4; return null; }
            int start = pos;
            while (pos < text.Length && (text[pos] == '-' || char.IsDigit(text[pos]))) ++pos;
            return long.Parse(text.Substring(start, pos - start), CultureInfo.InvariantCulture);
        }

        string String()
        {
            var result = new StringBuilder();
            ++pos;
            for (;;)
            {
                char c = text[pos++];
                if (c == '"') return result.ToString();
                if (c != '\\') { result.Append(c); continue; }
                char e = text[pos++];
                switch (e)
                {
                    case 'n': result.Append('\n'); break;
                    case 't': result.Append('\t'); break;
                    case 'r': result.Append('\r'); break;
                    case 'b': result.Append('\b'); break;
                    case 'f': result.Append('\f'); break;
                    case 'u': result.Append((char)Convert.ToInt32(text.Substring(pos, 4), 16)); pos += 4; break;
                    default: result.Append(e); break;
                }
            }
        }

        void Skip() { while (pos < text.Length && char.IsWhiteSpace(text[pos])) ++pos; }

        void Expect(char c)
        {
            if (text[pos] != c) throw new FormatException("expected '" + c + "' at " + pos);
            ++pos;
        }
    }
}
