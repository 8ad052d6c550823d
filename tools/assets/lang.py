"""The game's 55 languages: code, own name, and the title in that language.

Order is the game's language numbering (0..54). Three codes are not ISO
639-1 codes; the game treats them as:
  "ad"  Catalan as written in Andorra (name "Català (Andorra)", Andorran flag)
  "em"  English, United Kingdom (name "English (UK)", Union flag; "en" is
        American English with the United States flag)
  "px"  Portuguese as written in Brazil (name "Português (Brasil)",
        Brazilian flag; "pt" is European Portuguese)
"""
import plistlib

import pipeline

# (code, name of the language in itself, the title "Moonpetal Glow")
LANGUAGES = [
    ("ad", "Català (Andorra)", "Resplendor del pètal de lluna"),
    ("af", "Afrikaans", "Maanblomblaar se gloed"),
    ("ar", "العربية", "توهج بتلة القمر"),
    ("be", "Беларуская", "Ззянне месяцовага пялёстка"),
    ("bg", "Български", "Сиянието на лунното листенце"),
    ("bn", "বাংলা", "চাঁদের পাপড়ির আভা"),
    ("bs", "Bosanski", "Sjaj mjesečeve latice"),
    ("ca", "Català", "Resplendor del pètal de lluna"),
    ("cs", "Čeština", "Záře měsíčního lístku"),
    ("da", "Dansk", "Månekronbladets glød"),
    ("de", "Deutsch", "Mondblütenglanz"),
    ("el", "Ελληνικά", "Λάμψη φεγγαρένιου πέταλου"),
    ("em", "English (UK)", "Moonpetal Glow"),
    ("en", "English", "Moonpetal Glow"),
    ("eo", "Esperanto", "Brilo de lunpetalo"),
    ("es", "Español", "Brillo de pétalo lunar"),
    ("et", "Eesti", "Kuukroonlehe kuma"),
    ("fa", "فارسی", "درخشش گلبرگ ماه"),
    ("fi", "Suomi", "Kuunterälehden hehku"),
    ("fr", "Français", "Éclat de pétale de lune"),
    ("he", "עברית", "זוהר עלה הכותרת של הירח"),
    ("hi", "हिन्दी", "चाँद की पंखुड़ी की चमक"),
    ("hr", "Hrvatski", "Sjaj mjesečeve latice"),
    ("hu", "Magyar", "Holdszirom-ragyogás"),
    ("id", "Bahasa Indonesia", "Kilau kelopak bulan"),
    ("it", "Italiano", "Bagliore di petalo di luna"),
    ("ja", "日本語", "月の花びらの輝き"),
    ("ka", "ქართული", "მთვარის ფურცლის ნათება"),
    ("kn", "ಕನ್ನಡ", "ಚಂದ್ರ ದಳದ ಹೊಳಪು"),
    ("ko", "한국어", "달꽃잎의 빛"),
    ("lt", "Lietuvių", "Mėnulio žiedlapio švytėjimas"),
    ("lv", "Latviešu", "Mēness ziedlapiņas mirdzums"),
    ("mk", "Македонски", "Сјај на месечево ливче"),
    ("mr", "मराठी", "चंद्र पाकळीची चमक"),
    ("nl", "Nederlands", "Maanbloesemgloed"),
    ("no", "Norsk", "Månekronbladets glød"),
    ("pa", "ਪੰਜਾਬੀ", "ਚੰਨ ਦੀ ਪੰਖੜੀ ਦੀ ਚਮਕ"),
    ("pl", "Polski", "Blask księżycowego płatka"),
    ("pt", "Português", "Brilho da pétala da lua"),
    ("px", "Português (Brasil)", "Brilho da pétala da lua"),
    ("ro", "Română", "Strălucirea petalei de lună"),
    ("ru", "Русский", "Сияние лунного лепестка"),
    ("sk", "Slovenčina", "Žiara mesačného lupienka"),
    ("sl", "Slovenščina", "Sij luninega cvetnega lista"),
    ("sq", "Shqip", "Shkëlqimi i petales së hënës"),
    ("sr", "Српски", "Сјај месечеве латице"),
    ("sv", "Svenska", "Månkronbladets glöd"),
    ("ta", "தமிழ்", "நிலவு இதழின் ஒளி"),
    ("te", "తెలుగు", "చంద్ర రేకు మెరుపు"),
    ("th", "ไทย", "ประกายกลีบจันทร์"),
    ("tr", "Türkçe", "Ay Yaprağı Işıltısı"),
    ("uk", "Українська", "Сяйво місячної пелюстки"),
    ("ur", "اردو", "چاند کی پنکھڑی کی چمک"),
    ("vi", "Tiếng Việt", "Ánh sáng cánh hoa trăng"),
    ("zh", "简体中文", "月瓣光辉"),
]

TITLE_KEY = "Moonpetal Glow"


def write_plists():
    assert len(LANGUAGES) == 55
    multi = {TITLE_KEY: [t for _, _, t in LANGUAGES]}
    names = {"Name": [n for _, n, _ in LANGUAGES], "LanguageCode": [c for c, _, _ in LANGUAGES]}
    pipeline.write_bytes("MultiLanguage.plist", plistlib.dumps(multi, fmt=plistlib.FMT_XML, sort_keys=True))
    pipeline.write_bytes("LanguageName.plist", plistlib.dumps(names, fmt=plistlib.FMT_XML, sort_keys=True))
    return ["MultiLanguage.plist", "LanguageName.plist"]
