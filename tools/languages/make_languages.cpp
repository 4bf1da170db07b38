// Writes the built-in language list: every code the game may name, with its English name
// and its name in the language itself, as UTF-16 big-endian XML with a byte-order mark.
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One line of the output. The strings are UTF-8 literals, and Escape reads each up to its
// terminating zero, so a field may be empty but must not be null.
struct Row {
    // Becomes the iso attribute. Two or three letters, written out just as the table has them.
    const char *code;
    // Becomes the language attribute.
    const char *english;
    const char *native; // empty where the game shows the English name instead
};

// Ascending by code; "br" is Brazilian Portuguese and "jp" Japanese, as the game names them.
const Row kRows[] = {
    {"aa", "Afar", "Qafaraf"},
    {"ab", "Abkhazian", "Аҧсуа"},
    {"ae", "Avestan", ""},
    {"af", "Afrikaans", "Afrikaans"},
    {"ak", "Akan", "Akan"},
    {"am", "Amharic", "አማርኛ"},
    {"ar", "Arabic", "العربية"},
    {"as", "Assamese", "অসমীয়া"},
    {"av", "Avaric", "Авар мацӀ"},
    {"ay", "Aymara", "Aymar aru"},
    {"az", "Azerbaijani", "Azərbaycanca"},
    {"ba", "Bashkir", "Башҡорт теле"},
    {"be", "Belarusian", "Беларуская"},
    {"bg", "Bulgarian", "Български"},
    {"bh", "Bihari", ""},
    {"bi", "Bislama", ""},
    {"bm", "Bambara", "Bamanankan"},
    {"bn", "Bengali", "বাংলা"},
    {"bo", "Tibetan", "བོད་ཡིག"},
    {"br", "Brazilian", "Português Brasileiro"},
    {"bs", "Bosnian", "Bosanski"},
    {"byn", "Blin", "ብሊን"},
    {"ca", "Catalan", "Català"},
    {"ce", "Chechen", "Нохчийн мотт"},
    {"ch", "Chamorro", "Chamoru"},
    {"co", "Corsican", "Corsu"},
    {"cr", "Cree", "ᓀᐦᐃᔭᐍᐏᐣ"},
    {"cs", "Czech", "Čeština"},
    {"cu", "Old Slavonic", ""},
    {"cv", "Chuvash", ""},
    {"cy", "Welsh", "Cymraeg"},
    {"da", "Danish", "Dansk"},
    {"de", "German", "Deutsch"},
    {"dv", "Maldivian", ""},
    {"dz", "Dzongkha", "རྫོང་ཁ"},
    {"ee", "Ewe", "Eʋegbe"},
    {"el", "Greek", "Ελληνικά"},
    {"en", "English", "English"},
    {"eo", "Esperanto", "Esperanto"},
    {"es", "Spanish", "Español"},
    {"et", "Estonian", "Eesti"},
    {"eu", "Basque", "Euskara"},
    {"fa", "Persian", "فارسی"},
    {"ff", "Fulah", "Fulfulde"},
    {"fi", "Finnish", "Suomi"},
    {"fj", "Fijian", "Vosa Vakaviti"},
    {"fo", "Faroese", "Føroyskt"},
    {"fr", "French", "Français"},
    {"fy", "Western Frisian", "Frysk"},
    {"ga", "Irish", "Gaeilge"},
    {"gd", "Scottish Gaelic", "Gàidhlig"},
    {"gez", "Geez", "ግዕዝ"},
    {"gl", "Galician", "Galego"},
    {"gn", "Guarani", "Avañe'ẽ"},
    {"gu", "Gujarati", "ગુજરાતી"},
    {"gv", "Manx", "Gaelg"},
    {"ha", "Hausa", "Hausa"},
    {"he", "Hebrew", "עברית"},
    {"hi", "Hindi", "हिन्दी"},
    {"ho", "Hiri Motu", ""},
    {"hr", "Croatian", "Hrvatski"},
    {"hsb", "Upper Sorbian", "Hornjoserbšćina"},
    {"ht", "Haitian", ""},
    {"hu", "Hungarian", "Magyar"},
    {"hy", "Armenian", "Հայերեն"},
    {"hz", "Herero", "Otjiherero"},
    {"ia", "Interlingua", ""},
    {"id", "Indonesian", ""},
    {"ie", "Interlingue", ""},
    {"ig", "Igbo", "Asụsụ Igbo"},
    {"ii", "Sichuan Yi", ""},
    {"ik", "Inupiaq", "Iñupiaq"},
    {"io", "Ido", ""},
    {"is", "Icelandic", "Íslenska"},
    {"it", "Italian", "Italiano"},
    {"iu", "Inuktitut", "ᐃᓄᒃᑎᑐᑦ"},
    {"jp", "Japanese", "日本語"},
    {"jv", "Javanese", "Basa Jawa"},
    {"ka", "Georgian", "ქართული"},
    {"kg", "Kongo", "Kikongo"},
    {"ki", "Kikuyu", "Gĩkũyũ"},
    {"kj", "Kuanyama", "Kuanyama"},
    {"kk", "Kazakh", "Қазақ тілі"},
    {"kl", "Kalaallisut", "Kalaallisut"},
    {"km", "Khmer", "ភាសាខ្មែរ"},
    {"kn", "Kannada", "ಕನ್ನಡ"},
    {"ko", "Korean", "한국어"},
    {"kr", "Kanuri", "Kanuri"},
    {"ks", "Kashmiri", "कॉशुर"},
    {"ku", "Kurdish", "Kurdî"},
    {"kv", "Komi", "Коми кыв"},
    {"kw", "Cornish", "Kernewek"},
    {"ky", "Kyrgyz", "Кыргызча"},
    {"la", "Latin", ""},
    {"lb", "Luxembourgish", "Lëtzebuergesch"},
    {"lg", "Ganda", "Luganda"},
    {"li", "Limburgish", "Limburgs"},
    {"ln", "Lingala", "Lingála"},
    {"lo", "Lao", "ລາວ"},
    {"lt", "Lithuanian", "Lietuvių"},
    {"lu", "Luba-Katanga", ""},
    {"lv", "Latvian", "Latviešu"},
    {"mg", "Malagasy", ""},
    {"mh", "Marshallese", "Kajin M̧ajeļ"},
    {"mi", "Maori", "Te Reo Māori"},
    {"mk", "Macedonian", "Македонски"},
    {"ml", "Malayalam", "മലയാളം"},
    {"mn", "Mongolian", "Монгол"},
    {"mo", "Moldavian", "Молдовеняскэ"},
    {"mr", "Marathi", "मराठी"},
    {"ms", "Malay", "Bahasa Melayu"},
    {"mt", "Maltese", "Malti"},
    {"my", "Burmese", "မြန်မာဘာသာ"},
    {"na", "Nauru", "Dorerin Naoero"},
    {"nb", "Norwegian Bokmål", "Norsk"},
    {"nd", "North Ndebele", ""},
    {"ne", "Nepali", "नेपाली"},
    {"ng", "Ndonga", "Oshiwambo"},
    {"nl", "Dutch", "Nederlands"},
    {"nn", "Norwegian Nynorsk", "Norsk"},
    {"no", "Norwegian", "Norsk"},
    {"nr", "South Ndebele", ""},
    {"nso", "Northern Sotho", "Sesotho sa Leboa"},
    {"nv", "Navajo", "Diné bizaad"},
    {"ny", "Chichewa", "Chicheŵa"},
    {"oc", "Occitan", "Occitan"},
    {"oj", "Ojibwa", "ᐊᓂᔑᓈᐯᒧᐎᓐ"},
    {"om", "Oromo", "Afaan Oromoo"},
    {"or", "Oriya", "ଓଡ଼ିଆ"},
    {"os", "Ossetian", "Ирон æвзаг"},
    {"pa", "Punjabi", "ਪੰਜਾਬੀ"},
    {"pi", "Pali", "पाऴि"},
    {"pl", "Polish", "Polski"},
    {"ps", "Pashto", "پښتو"},
    {"pt", "Portuguese", "Português"},
    {"qu", "Quechua", ""},
    {"rm", "Romansh", "Rumantsch"},
    {"rn", "Rundi", "Ikirundi"},
    {"ro", "Romanian", "Română"},
    {"ru", "Russian", "Русский"},
    {"rw", "Kinyarwanda", "Kinyarwanda"},
    {"sa", "Sanskrit", "संस्कृतम्"},
    {"sc", "Sardinian", "Sardu"},
    {"sd", "Sindhi", "سنڌي"},
    {"se", "Northern Sami", "Davvisámegiella"},
    {"sg", "Sango", "Yângâ tî sängö"},
    {"si", "Sinhala", "සිංහල"},
    {"sid", "Sidamo", "Sidaamu Afoo"},
    {"sk", "Slovak", "Slovenčina"},
    {"sl", "Slovenian", "Slovenščina"},
    {"sn", "Shona", "ChiShona"},
    {"so", "Somali", "Soomaali"},
    {"sq", "Albanian", "Shqip"},
    {"sr", "Serbian", "Српски"},
    {"ss", "Swati", ""},
    {"st", "Southern Sotho", "Sesotho"},
    {"su", "Sundanese", "Basa Sunda"},
    {"sv", "Swedish", "Svenska"},
    {"sw", "Swahili", "Kiswahili"},
    {"ta", "Tamil", "தமிழ்"},
    {"te", "Telugu", "తెలుగు"},
    {"tg", "Tajik", "Тоҷикӣ"},
    {"th", "Thai", "ไทย"},
    {"ti", "Tigrinya", "ትግርኛ"},
    {"tig", "Tigre", "ትግረ"},
    {"tk", "Turkmen", "Türkmençe"},
    {"tl", "Tagalog", "Tagalog"},
    {"tn", "Tswana", "Setswana"},
    {"to", "Tongan", "Lea faka-Tonga"},
    {"tr", "Turkish", "Türkçe"},
    {"ts", "Tsonga", "Xitsonga"},
    {"tt", "Tatar", "Татарча"},
    {"tw", "Twi", "Twi"},
    {"ty", "Tahitian", "Reo Tahiti"},
    {"ug", "Uyghur", "ئۇيغۇرچە"},
    {"uk", "Ukrainian", "Українська"},
    {"ur", "Urdu", "اردو"},
    {"uz", "Uzbek", "Oʻzbekcha"},
    {"ve", "Venda", "Tshivenḓa"},
    {"vi", "Vietnamese", "Tiếng Việt"},
    {"vo", "Volapük", ""},
    {"wa", "Walloon", "Walon"},
    {"wal", "Walaita", ""},
    {"wo", "Wolof", "Wolof"},
    {"xh", "Xhosa", "isiXhosa"},
    {"yi", "Yiddish", "ייִדיש"},
    {"yo", "Yoruba", "Yorùbá"},
    {"za", "Zhuang", "Vahcuengh"},
    {"zh", "Chinese", "中文"},
    {"zu", "Zulu", "isiZulu"},
};

// Makes a string fit to stand between double quotes in an XML attribute: "A&B" comes back as
// "A&amp;B". An apostrophe passes unchanged, since the attributes main writes are delimited by
// double quotes; the Guarani name relies on that.
std::string Escape(const char *text) {
    std::string out;
    // Goes byte by byte through UTF-8. That cannot damage a longer character, because its bytes
    // are all 0x80 or above and so match none of the four ASCII cases.
    for (const char *p = text; *p; ++p) {
        // Looks at the source, not at what has been written, so the ampersand that begins an
        // entity is not escaped a second time.
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

// UTF-8 in, UTF-16 big-endian out; the table above is valid UTF-8 by construction.
void AppendUtf16BE(const std::string &utf8, std::vector<unsigned char> &out) {
    // The header has no increment: one pass takes a whole character of one to four bytes and moves
    // i past it in the body.
    for (size_t i = 0; i < utf8.size();) {
        // Plain char may be signed, and a byte such as 0xC3 would then be negative and pass for
        // ASCII in the test below.
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp;
        int extra;
        // ASCII, including the XML markup itself, is its own code point and has no bytes to
        // follow.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives its low five bits. Ç is C3 87: 0xC3 leaves 3, and the loop below
            // makes (3 << 6) | 7 = 0xC7.
            cp = c & 0x1Fu;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            // Four bits from the lead and six from each of two more bytes. 日 is E6 97 A5: 6, then
            // 0x197, then 0x65E5.
            cp = c & 0x0Fu;
            extra = 2;
        } else {
            // Whatever matched nothing above is taken as the lead of a four-byte character, which
            // holds only for valid UTF-8.
            cp = c & 0x07u;
            extra = 3;
        }
        // Steps over the lead byte before the loop reads the bytes that follow it.
        ++i;
        // The size test keeps a sequence cut short at the end of the string from reading past it.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3Fu);
        }
        // Appends one 16-bit unit, high byte first, to match the FE FF mark main puts in front:
        // 0x65E5 becomes 65 E5.
        auto unit = [&out](unsigned u) {
            out.push_back(static_cast<unsigned char>(u >> 8));
            out.push_back(static_cast<unsigned char>(u & 0xFF));
        };
        // A code point above 0xFFFF does not fit one unit and is written as a surrogate pair.
        if (cp >= 0x10000) {
            // Leaves 20 bits, ten for each half. 0x1F600 becomes 0xF600, whose upper ten bits 0x3D
            // give D83D and lower ten 0x200 give DE00.
            cp -= 0x10000;
            unit(0xD800 | (cp >> 10));
            unit(0xDC00 | (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
}

} // namespace

// Builds the whole document in memory and opens the output only when it is complete. Exits with 2
// for wrong usage, 1 when the file cannot be written and 0 on success.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <languages.xml>\n", argv[0]);
        return 2;
    }
    // The declaration names the encoding of the finished file; the text stays UTF-8 until
    // AppendUtf16BE converts it in one go.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<languages>\n";
    for (const Row &row : kRows) {
        // The German row gives iso="de" language="German" native="Deutsch". A row without a native
        // name still gets the attribute, as native="".
        text += "    <lang iso=\"" + Escape(row.code) + "\" language=\"" + Escape(row.english) + "\" native=\"" +
                Escape(row.native) + "\"/>\n";
    }
    text += "</languages>\n";
    // The byte-order mark goes in as raw bytes. AppendUtf16BE adds to the end of the vector and
    // does not clear it, so the mark stays first.
    std::vector<unsigned char> bytes = {0xFE, 0xFF};
    AppendUtf16BE(text, bytes);
    // Binary mode matters where text mode turns a newline byte into two: the extra byte would
    // shift every 16-bit unit after it. A file already there is replaced.
    FILE *out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    // The result is kept rather than acted on at once, so that the file is closed after a short
    // write too.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Closing comes first in the condition so that it is not skipped. It also flushes the last
    // buffered bytes, so a full disk may show only here.
    if (std::fclose(out) != 0 || !ok) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
