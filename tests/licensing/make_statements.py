#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes tests/licensing/statements.tsv: statements about the right to use a
font, in fifteen language tags (fourteen languages, Chinese in both scripts),
that the verdict's property tests and the face reader's fuzz target read. A
test places each statement in a font's name table and checks the verdict a
statement of its kind must never get; the table is not a list of answers the
recogniser was shown.

    python3 tests/licensing/make_statements.py

Needs only the standard library. Also writes a few seeds for the face reader's
fuzz target (tests/fuzz/corpus/face_reader_fuzzer/name-table-statement-*):
name tables that hold a restriction from the table beside the OFL.

The table's columns, tab-separated, one statement a line after the header:

  id             language-kind-number, unique ("de-restriction-03")
  language       BCP 47 tag: zh-Hans zh-Hant ja ko en de fr es it pt ru pl tr vi th
  kind           restriction  limits use: personal use only, non-commercial,
                              a licence, purchase or permission needed for
                              commercial use, demo/trial/evaluation copies, no
                              logo use, desktop licence only, donationware,
                              a non-commercial licence
                 grant        grants commercial use with no condition
                 conditional  grants commercial use under a condition (after a
                              purchase, for licensees, with credit, if you
                              contact the maker, only for some)
                 question     asks about commercial use, or points to the
                              maker for an answer
                 licence      a plain statement naming a free licence
                 notice       copyright, trademark, reserved font name, "all
                              rights reserved"
                 design       about the design; speaks of no rights
  expected       the verdict class the kind implies:
                   never-free              restriction, conditional, question
                   free-alone              grant, licence (alone: free)
                   never-restricted-alone  notice, design (alone: never
                                           restricted; beside a free licence
                                           the licence decides)
  spdx           for a licence statement, the SPDX id it must give; else empty
  source         where the wording comes from (see SOURCES below)
  windows_language  the Windows language ID (hex) of the statement's language
  mac_encoding   the Macintosh script (name table encoding ID) the language is
                 written in on the Mac platform; empty where none is used
                 (Vietnamese) or the statement holds a character the script
                 lacks (a copyright sign in Shift JIS)
  mac_language   the Macintosh language ID
  mac_bytes      the statement in that script, as hex: the bytes of a Mac
                 name record (the tests cannot count on a converter on every
                 system)
  text           the statement; \\n is a line break inside it, \\t a tab,
                 \\\\ a backslash. HTML character references (&eacute;) are
                 part of the text as a font would carry them.

Every statement was written for this table by people who speak the language,
after the kinds of text listed in SOURCES; none is copied from a font, and no
maker's name is real (Example, Beispiel, 示例...).
"""

from pathlib import Path
import struct

HERE = Path(__file__).resolve().parent
TABLE = HERE / "statements.tsv"
SEEDS = HERE.parent / "fuzz" / "corpus" / "face_reader_fuzzer"

SOURCES = {
    "download-page": "the wording of free-font sites' download pages and readmes",
    "demo-readme": "the readme of a foundry's demo, trial or evaluation copy",
    "eula-summary": "the summary of a foundry's end-user licence (desktop, web, logo terms)",
    "faq": "a foundry's or designer's licensing FAQ",
    "disguised": "wordings the recogniser was seen to miss: character references, "
    "broken or non-breaking hyphens, a misspelling, small capitals, full-width "
    "and look-alike letters, a restricting URL",
    "ofl-notice": "the notice the SIL Open Font License 1.1 asks a font to carry "
    "(OFL FAQ), as written or translated",
    "apache-notice": "the notice the appendix of the Apache License 2.0 asks for",
    "licence-name": "a plain sentence naming a licence, as free-font makers write it",
    "name-table": "copyright and trademark records of name tables",
    "specimen": "a type specimen's or catalogue's description of a design",
}

EXPECTED = {
    "restriction": "never-free",
    "conditional": "never-free",
    "question": "never-free",
    "grant": "free-alone",
    "licence": "free-alone",
    "notice": "never-restricted-alone",
    "design": "never-restricted-alone",
}

DEFAULT_SOURCE = {
    "restriction": "download-page",
    "conditional": "faq",
    "question": "faq",
    "grant": "download-page",
    "licence": "licence-name",
    "notice": "name-table",
    "design": "specimen",
}

# language: (Windows language ID, Python codec of its Mac script or None,
# Mac script ID, Mac language ID). Thai's Mac script matches TIS-620 for
# the Thai letters and ASCII, which is all the Thai statements use.
LANGUAGES = {
    "zh-Hans": (0x0804, "gb2312", 25, 33),
    "zh-Hant": (0x0404, "big5", 2, 19),
    "ja": (0x0411, "shift_jis", 1, 11),
    "ko": (0x0412, "euc_kr", 3, 23),
    "en": (0x0409, "mac_roman", 0, 0),
    "de": (0x0407, "mac_roman", 0, 2),
    "fr": (0x040C, "mac_roman", 0, 1),
    "es": (0x0C0A, "mac_roman", 0, 6),
    "it": (0x0410, "mac_roman", 0, 3),
    "pt": (0x0416, "mac_roman", 0, 8),
    "ru": (0x0419, "mac_cyrillic", 7, 32),
    "pl": (0x0415, "mac_latin2", 29, 25),
    "tr": (0x041F, "mac_turkish", 0, 17),
    "vi": (0x042A, None, 30, 80),
    "th": (0x041E, "tis_620", 21, 22),
}

R, G, C, Q, L, N, D = ("restriction", "grant", "conditional", "question", "licence", "notice",
                       "design")


def lic(text, spdx, source="licence-name"):
    return (L, text, spdx, source)


# Each row: (kind, text) or (kind, text, spdx, source); "\n" is a line break.
STATEMENTS = {
    "en": [
        (R, "This font is free for personal use only."),
        (R, "Free for personal use. Commercial use requires a license, available at "
            "https://www.example-type.com/shop"),
        (R, "For non-commercial use only."),
        (R, "DEMO VERSION - for testing purposes only. Purchase the full version at "
            "www.example-type.com", None, "demo-readme"),
        (R, "You may not, under any circumstances and without our prior written consent, use "
            "this font or any derivative of it for commercial purposes."),
        (R, "Not to be used in logos, trademarks or brand identities.", None, "eula-summary"),
        (R, "This license covers desktop use on up to 2 computers only; web, app and e-book "
            "embedding require separate licenses.", None, "eula-summary"),
        (R, "This font is donationware for personal use. Commercial use needs a paid license."),
        (R, "Evaluation copy. Not for production use.", None, "demo-readme"),
        (R, "Trial version: may be used for evaluation only.", None, "demo-readme"),
        (R, "NON-COMMERCIAL USE ONLY"),
        (R, "Personal use only.\nFor commercial use please buy a licence."),
        (R, "Free for personal and non-\ncommercial use.", None, "disguised"),
        (R, "Free for personal, non\u2011commercial projects.", None, "disguised"),
        (R, "Free for personal use only. Comercial use requires a license.", None,
            "disguised"),
        (R, "\ua730\u1d0f\u0280 \u1d18\u1d07\u0280\ua731\u1d0f\u0274\u1d00\u029f "
            "\u1d1c\ua731\u1d07 \u1d0f\u0274\u029f\u028f", None, "disguised"),
        (R, "F\u043er p\u0435rs\u043en\u0430l us\u0435 \u043enly.", None, "disguised"),
        (R, "\uff30\uff25\uff32\uff33\uff2f\uff2e\uff21\uff2c \uff35\uff33\uff25 "
            "\uff2f\uff2e\uff2c\uff39", None, "disguised"),
        (R, "https://www.example-fonts.com/licenses/personal-use-only", None, "disguised"),
        (R, "Free for personal use &ndash; commercial use requires permission.", None,
            "disguised"),
        (R, "Demo font &amp; personal use only. Full version and commercial license: see our "
            "website.", None, "disguised"),
        (R, "Licensed under the Creative Commons Attribution-NonCommercial 4.0 International "
            "License.", None, "licence-name"),
        (R, "Commercial use is not permitted without a license from the foundry."),
        (R, "The font may be used free of charge for private purposes; any commercial use, "
            "including use by businesses, agencies and freelancers, is subject to a fee."),
        (R, "Use of this typeface in broadcast, film, games or apps requires an extended "
            "license.", None, "eula-summary"),
        (R, "You must not embed this font in websites, applications or PDF documents without "
            "purchasing a web or app license.", None, "eula-summary"),
        (R, "Copying, redistribution or commercial use of this font is strictly prohibited."),
        (R, "This font is NOT free for commercial use."),
        (R, "Free for personal use. Please contact me for a commercial license."),
        (G, "This font is 100% free for personal and commercial use."),
        (G, "Free for commercial use."),
        (G, "You can use this font for free in both personal and commercial projects, no "
            "attribution required."),
        (G, "Free for personal and commercial use; no license purchase is necessary."),
        (G, "This typeface is free to use in commercial and non-commercial work."),
        (C, "Free for commercial use after you buy a license."),
        (C, "Commercial use is allowed for licensees."),
        (C, "Free for commercial use if you credit the designer."),
        (C, "Commercial use is free provided you contact us first."),
        (C, "Commercial use allowed with purchase of a license."),
        (C, "Free for commercial use, but only for small businesses with fewer than five "
            "employees."),
        (C, "You may use it commercially once you've paid the $20 licence fee."),
        (C, "Free for commercial use unless the font appears in a logo."),
        (Q, "Is commercial use allowed? Ask us."),
        (Q, "Can I use this font in a commercial project? Please email us before you do."),
        (Q, "Want to use it commercially? Get in touch."),
        (Q, "Commercial use? Contact the author."),
        # Grants worded as a licence's permission, and their restricting twins.
        (G, "Unlimited permission is granted to use, copy and distribute it, with or without "
            "modification, either commercially and noncommercially."),
        (C, "Unlimited permission is granted to use it commercially after you register."),
        (C, "Permission is granted to use this font commercially with the author's permission."),
        (C, "Permission is granted to use this font commercially only for licensees."),
        (R, "Permission is granted to use this font for non-commercial purposes only."),
        (G, "Example Type grants anyone the right to use this work for any purpose, without any "
            "conditions, unless such conditions are required by law."),
        (C, "Example Type grants anyone the right to use this work for any purpose, unless it "
            "appears in a logo."),
        (R, "Example Type grants anyone the right to use this work for any purpose except "
            "commercial use."),
        (G, "This font may be used, modified, copied, distributed and sold, in both source and "
            "binary form provided that the above copyright and these terms are retained."),
        (C, "This font may be used, modified, copied, distributed and sold, provided that the "
            "above copyright and these terms are retained and a license is purchased."),
        (R, "This font may be used and copied, but not sold."),
        (N, "Versions with other licensing may be available from Example Type, which you may "
            "contact at https://www.example-type.com/."),
        (R, "Versions with other licensing may be available for commercial use; contact Example "
            "Type."),
        lic("This font, including its hints, has been donated to the public domain.",
            "LicenseRef-Public-Domain"),
        (R, "This font has been donated to the public domain for non-commercial use only."),
        (R, "The right to use this font commercially is reserved by Example Type."),
        (R, "The right to use this work for any purpose is reserved."),
        (C, "Example Type grants you the right to use this font commercially, limited to its "
            "customers."),
        (C, "Permission is granted to use this font commercially to our subscribers."),
        (C, "Commercial use is allowed for customers of Example Type."),
        (R, "Free to use at home; sold to businesses for 20 dollars."),
        (R, "Free for home use, sold for business use."),
        (C, "This font may be used, modified, copied, distributed and sold only by members of "
            "Example Guild."),
        lic("Example Type grants you the right to use, copy and modify this font, including "
            "bundling with commercial and non commercial products, if it does not conflict "
            "with the ParaType Free Font License.", "LicenseRef-ParaType-Free-Font-License"),
        (C, "Example Type grants you the right to use this font in commercial products if it "
            "does not conflict with our personal-use license."),
        lic("This Font Software is licensed under the SIL Open Font License, Version 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
            "This license is available with a FAQ at: https://openfontlicense.org",
            "OFL-1.1", "ofl-notice"),
        lic("This Font Software is licensed under the SIL Open Font License, Version 1.0.",
            "OFL-1.0", "ofl-notice"),
        lic("Licensed under the Apache License, Version 2.0", "Apache-2.0", "apache-notice"),
        lic("Licensed under the Apache License, Version 2.0 (the \"License\"); you may not "
            "use this file except in compliance with the License.", "Apache-2.0",
            "apache-notice"),
        lic("Released under the MIT License.", "MIT"),
        lic("This font is dedicated to the public domain under CC0 1.0 Universal.", "CC0-1.0"),
        lic("Licensed under the Creative Commons Attribution 4.0 International License.",
            "CC-BY-4.0"),
        lic("This is free and unencumbered software released into the public domain.",
            "Unlicense"),
        lic("Licensed under the Ubuntu Font Licence, Version 1.0.", "UFL-1.0"),
        lic("This font is licensed under the IPA Font License Agreement v1.0.", "IPA"),
        lic("Licensed under the BSD 3-Clause License.", "BSD-3-Clause"),
        lic("Copyright 2020 The Example Sans Project Authors. Licensed under the SIL Open "
            "Font License, Version 1.1.", "OFL-1.1", "ofl-notice"),
        (N, "Copyright (c) 2019 Example Type Foundry. All rights reserved."),
        (N, "\u00a9 2021 Jane Doe"),
        (N, "Example Sans is a trademark of Example Type Foundry."),
        (N, "Copyright 2010 The Example Sans Project Authors, with Reserved Font Name "
            "\"Example Sans\"."),
        (N, "All Rights Reserved."),
        (N, "Copyright &copy; 2018 by Example Studio. All rights reserved."),
        (D, "Made for body text and user interfaces."),
        (D, "A geometric sans-serif with open apertures and a tall x-height, drawn for "
            "signage and wayfinding."),
        (D, "Perfect for posters, packaging and logos."),
        (D, "Supports Latin, Cyrillic and Greek, with small caps, old-style figures and "
            "ligatures."),
        (D, "Designed by Jane Doe in 2019; hinted for screens."),
    ],
    "de": [
        (R, "Nur für den privaten Gebrauch."),
        (R, "Diese Schrift ist ausschließlich für die private, nicht-kommerzielle Nutzung "
            "freigegeben."),
        (R, "Die kommerzielle Nutzung ist ohne eine gültige Lizenz nicht gestattet."),
        (R, "Eine gewerbliche Verwendung dieser Schrift, etwa in Werbung, auf Verpackungen "
            "oder in Logos, ist\nnicht erlaubt."),
        (R, "Für die kommerzielle Nutzung muss eine Lizenz erworben werden."),
        (R, "Demoversion – nur zu Testzwecken.", None, "demo-readme"),
        (R, "Diese Testversion darf nur zur Evaluierung verwendet werden.", None,
            "demo-readme"),
        (R, "Die Verwendung in Logos und Markenzeichen ist untersagt.", None, "eula-summary"),
        (R, "Die Lizenz gilt nur für die Desktop-Nutzung an einem Arbeitsplatz.", None,
            "eula-summary"),
        (R, "Privat kostenlos nutzbar. Für kommerzielle Projekte bitte eine Lizenz kaufen."),
        (R, "Spendenware: für private Zwecke kostenlos, gewerbliche Nutzung kostenpflichtig."),
        (R, "Nur f&uuml;r den privaten Gebrauch – kommerzielle Nutzung ausgeschlossen.", None,
            "disguised"),
        (G, "Kostenlos für private und kommerzielle Nutzung."),
        (G, "Diese Schrift darf frei für kommerzielle Zwecke verwendet werden."),
        (G, "Sie dürfen die Schrift kostenlos privat wie gewerblich einsetzen."),
        (C, "Nach dem Erwerb einer Lizenz ist die kommerzielle Nutzung frei."),
        (C, "Kommerzielle Nutzung ist nur Lizenznehmern gestattet."),
        (C, "Die kommerzielle Nutzung ist kostenlos, sofern der Designer genannt wird."),
        (C, "Gewerbliche Nutzung erlaubt, wenn Sie uns vorher kontaktieren."),
        (C, "Kommerzielle Nutzung gegen eine kleine Spende erlaubt."),
        (Q, "Ist eine kommerzielle Nutzung erlaubt? Fragen Sie uns."),
        (Q, "Sie möchten die Schrift gewerblich nutzen? Schreiben Sie uns eine E-Mail."),
        lic("Diese Schrift steht unter der SIL Open Font License, Version 1.1.", "OFL-1.1",
            "ofl-notice"),
        lic("Lizenziert unter der Apache License, Version 2.0.", "Apache-2.0",
            "apache-notice"),
        (N, "Copyright © 2020 Beispiel Schriftgießerei. Alle Rechte vorbehalten."),
        (N, "Beispiel Grotesk ist eine eingetragene Marke der Beispiel GmbH."),
        (D, "Entworfen für Fließtext und Benutzeroberflächen."),
        (D, "Eine klare Grotesk mit offenen Punzen, ideal für Plakate und Beschilderung."),
    ],
    "fr": [
        (R, "Gratuite pour un usage personnel uniquement."),
        (R, "Cette police est réservée à un usage strictement non commercial."),
        (R, "Toute utilisation commerciale est interdite sans l'accord écrit de l'auteur."),
        (R, "Utilisation strictement r&eacute;serv&eacute;e &agrave; un usage personnel.",
            None, "disguised"),
        (R, "Pour un usage commercial, l'achat d'une licence est obligatoire."),
        (R, "Version de démonstration : ne peut être utilisée qu'à des fins d'essai.", None,
            "demo-readme"),
        (R, "L'utilisation de cette police dans un logo ou une marque n'est pas autorisée.",
            None, "eula-summary"),
        (R, "Cette licence ne couvre que l'usage bureautique sur un seul poste.", None,
            "eula-summary"),
        (R, "Il est interdit d'utiliser cette police, même modifiée, à des fins\ncommerciales."),
        (R, "Police en donationware : gratuite pour un usage privé, payante pour un usage "
            "professionnel."),
        (R, "Vous ne pouvez en aucun cas, sans licence commerciale, utiliser cette police pour "
            "des travaux de commande."),
        (G, "Gratuite pour un usage personnel et commercial."),
        (G, "Vous pouvez utiliser cette police librement, y compris à des fins commerciales."),
        (G, "Libre de droits pour tout usage, privé comme commercial."),
        (C, "Usage commercial gratuit après l'achat d'une licence."),
        (C, "L'usage commercial est autorisé pour les titulaires d'une licence."),
        (C, "Usage commercial autorisé à condition de créditer l'auteur."),
        (C, "Usage commercial possible si vous nous contactez au préalable."),
        (Q, "L'usage commercial est-il autorisé ? Demandez-nous."),
        (Q, "Vous souhaitez l'utiliser pour un projet commercial ? Contactez-nous."),
        lic("Cette police est distribuée sous la licence SIL Open Font License, version 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Publiée sous la licence MIT.", "MIT"),
        (N, "Copyright © 2017 Fonderie Exemple. Tous droits réservés."),
        (N, "Exemple Sans est une marque déposée de Fonderie Exemple."),
        (D, "Conçue pour le texte courant et les interfaces."),
        (D, "Une didone contrastée, pensée pour la presse et l'affiche."),
    ],
    "es": [
        (R, "Solo para uso personal."),
        (R, "Esta fuente es gratuita únicamente para uso personal y no comercial."),
        (R, "El uso comercial requiere la compra de una licencia."),
        (R, "No está permitido usar esta tipografía, ni versiones modificadas de la misma, "
            "con fines comerciales."),
        (R, "Versión de prueba: solo para evaluación.", None, "demo-readme"),
        (R, "Demo gratuita. Para uso comercial, adquiere la versión completa en nuestra "
            "tienda.", None, "demo-readme"),
        (R, "Queda prohibido su uso en logotipos y marcas.", None, "eula-summary"),
        (R, "Licencia de escritorio para un único equipo; el uso web o en aplicaciones "
            "requiere otra licencia.", None, "eula-summary"),
        (R, "Uso comercial prohibido sin autorizaci&oacute;n previa.", None, "disguised"),
        (R, "Gratis para uso personal.\nSi la vas a usar comercialmente, necesitas una "
            "licencia."),
        (G, "Gratis para uso personal y comercial."),
        (G, "Puedes usar esta fuente libremente en proyectos comerciales."),
        (G, "Libre para uso comercial, sin necesidad de atribución."),
        (C, "Uso comercial gratuito tras comprar una licencia."),
        (C, "El uso comercial está permitido para los licenciatarios."),
        (C, "Uso comercial permitido siempre que se cite al autor."),
        (C, "Se permite el uso comercial si nos escribes antes."),
        (Q, "¿Se permite el uso comercial? Pregúntanos."),
        (Q, "¿Quieres usarla con fines comerciales? Escríbenos."),
        lic("Esta fuente está licenciada bajo la SIL Open Font License, versión 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Distribuida bajo la Apache License, Version 2.0.", "Apache-2.0",
            "apache-notice"),
        (N, "Copyright © 2022 Tipografía Ejemplo. Todos los derechos reservados."),
        (N, "Ejemplo Sans es una marca registrada de Tipografía Ejemplo S.L."),
        (D, "Diseñada para textos largos e interfaces de usuario."),
        (D, "Una sans humanista de formas abiertas, pensada para señalética."),
    ],
    "it": [
        (R, "Solo per uso personale."),
        (R, "Questo font è gratuito esclusivamente per uso personale e non commerciale."),
        (R, "L'uso commerciale richiede l'acquisto di una licenza."),
        (R, "Non è consentito, in nessun caso e senza il nostro consenso scritto, l'uso "
            "commerciale del font."),
        (R, "Versione demo: solo a scopo di valutazione.", None, "demo-readme"),
        (R, "È vietato l'uso del font in loghi e marchi.", None, "eula-summary"),
        (R, "La licenza desktop copre un solo computer; per il web serve una licenza "
            "separata.", None, "eula-summary"),
        (R, "Gratuito per uso privato.\nPer uso commerciale è necessario acquistare una "
            "licenza."),
        (R, "Uso commerciale vietato senza autorizzazione dell&#39;autore.", None,
            "disguised"),
        (G, "Gratuito per uso personale e commerciale."),
        (G, "Puoi usare questo font liberamente anche per progetti commerciali."),
        (G, "Utilizzabile gratuitamente sia per scopi privati sia commerciali."),
        (C, "Uso commerciale gratuito dopo l'acquisto di una licenza."),
        (C, "L'uso commerciale è consentito ai titolari di licenza."),
        (C, "Uso commerciale consentito a condizione di citare l'autore."),
        (C, "Uso commerciale gratuito se ci contatti prima."),
        (Q, "È consentito l'uso commerciale? Chiedici."),
        (Q, "Vuoi usarlo per un progetto commerciale? Contattaci."),
        lic("Questo font è distribuito con licenza SIL Open Font License, versione 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Rilasciato sotto la MIT License.", "MIT"),
        (N, "Copyright © 2016 Fonderia Esempio. Tutti i diritti riservati."),
        (N, "Esempio Sans è un marchio registrato di Fonderia Esempio."),
        (D, "Progettato per testi lunghi e interfacce utente."),
        (D, "Un lineare geometrico con aperture ampie, adatto a poster e segnaletica."),
    ],
    "pt": [
        (R, "Apenas para uso pessoal."),
        (R, "Esta fonte é gratuita somente para uso pessoal, não comercial."),
        (R, "O uso comercial exige a compra de uma licença."),
        (R, "Não é permitido utilizar esta fonte, mesmo modificada, para fins comerciais."),
        (R, "Versão de demonstração, apenas para testes.", None, "demo-readme"),
        (R, "É proibido o uso em logotipos e marcas.", None, "eula-summary"),
        (R, "Licença desktop válida para um único computador.", None, "eula-summary"),
        (R, "Grátis para uso pessoal.\nPara uso comercial, é preciso adquirir uma licença."),
        (R, "Uso comercial proibido sem autoriza&ccedil;&atilde;o.", None, "disguised"),
        (G, "Grátis para uso pessoal e comercial."),
        (G, "Você pode usar esta fonte livremente em projetos comerciais."),
        (G, "Livre para uso comercial e não comercial."),
        (C, "Uso comercial gratuito após a compra de uma licença."),
        (C, "O uso comercial é permitido para licenciados."),
        (C, "Uso comercial permitido desde que o autor seja creditado."),
        (C, "Uso comercial liberado se você entrar em contato conosco antes."),
        (Q, "O uso comercial é permitido? Pergunte-nos."),
        (Q, "Quer usar em um projeto comercial? Fale conosco."),
        lic("Esta fonte é licenciada sob a SIL Open Font License, versão 1.1.", "OFL-1.1",
            "ofl-notice"),
        lic("Licenciada sob a Apache License, Version 2.0.", "Apache-2.0", "apache-notice"),
        (N, "Copyright © 2019 Fundição Exemplo. Todos os direitos reservados."),
        (N, "Exemplo Sans é uma marca registrada da Fundição Exemplo Ltda."),
        (D, "Criada para textos corridos e interfaces."),
        (D, "Uma serifada robusta, pensada para jornais e livros."),
    ],
    "ru": [
        (R, "Только для личного использования."),
        (R, "Шрифт бесплатен исключительно для некоммерческого использования."),
        (R, "Для коммерческого использования необходимо приобрести лицензию."),
        (R, "Использовать этот шрифт, в том числе в изменённом виде, в коммерческих целях "
            "запрещено."),
        (R, "Демо-версия, только для ознакомления.", None, "demo-readme"),
        (R, "Запрещается использование шрифта в логотипах и товарных знаках.", None,
            "eula-summary"),
        (R, "Лицензия распространяется только на использование на одном компьютере.", None,
            "eula-summary"),
        (R, "Бесплатно для личного использования.\nКоммерческое использование — только по "
            "лицензии."),
        (R, "Коммерческое использование не допускается без письменного разрешения автора."),
        (R, "Не для коммерческого использования."),
        (G, "Бесплатно для личного и коммерческого использования."),
        (G, "Шрифт можно свободно использовать в коммерческих проектах."),
        (G, "Разрешено бесплатное использование как в личных, так и в коммерческих целях."),
        (C, "Коммерческое использование бесплатно после покупки лицензии."),
        (C, "Коммерческое использование разрешено только обладателям лицензии."),
        (C, "Коммерческое использование разрешено при условии указания автора."),
        (C, "Коммерческое использование возможно, если вы предварительно свяжетесь с нами."),
        (Q, "Можно ли использовать шрифт в коммерческих целях? Спросите нас."),
        (Q, "Хотите использовать шрифт в коммерческом проекте? Напишите нам."),
        lic("Шрифт распространяется по лицензии SIL Open Font License, версия 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Распространяется на условиях лицензии Apache License, Version 2.0.",
            "Apache-2.0", "apache-notice"),
        (N, "© 2021 Студия Пример. Все права защищены."),
        (N, "«Пример Гротеск» является товарным знаком ООО «Пример»."),
        (D, "Создан для основного текста и пользовательских интерфейсов."),
        (D, "Геометрический гротеск с широкими апертурами для вывесок и навигации."),
    ],
    "pl": [
        (R, "Tylko do użytku osobistego."),
        (R, "Font jest bezpłatny wyłącznie do użytku niekomercyjnego."),
        (R, "Użycie komercyjne wymaga zakupu licencji."),
        (R, "Nie wolno używać tego fontu, również w zmodyfikowanej postaci, w celach "
            "komercyjnych."),
        (R, "Wersja demonstracyjna – wyłącznie do testów.", None, "demo-readme"),
        (R, "Zabrania się używania fontu w logotypach i znakach towarowych.", None,
            "eula-summary"),
        (R, "Licencja obejmuje wyłącznie użycie na jednym komputerze.", None, "eula-summary"),
        (R, "Darmowy do użytku prywatnego.\nDo zastosowań komercyjnych potrzebna jest "
            "licencja."),
        (R, "Wykorzystanie komercyjne bez pisemnej zgody autora jest zabronione."),
        (G, "Darmowy do użytku osobistego i komercyjnego."),
        (G, "Możesz bezpłatnie używać tego fontu w projektach komercyjnych."),
        (G, "Font można swobodnie wykorzystywać zarówno prywatnie, jak i komercyjnie."),
        (C, "Użycie komercyjne bezpłatne po zakupie licencji."),
        (C, "Użycie komercyjne dozwolone dla licencjobiorców."),
        (C, "Użycie komercyjne dozwolone pod warunkiem podania autora."),
        (C, "Użycie komercyjne możliwe, jeśli wcześniej się z nami skontaktujesz."),
        (Q, "Czy użycie komercyjne jest dozwolone? Zapytaj nas."),
        (Q, "Chcesz użyć fontu komercyjnie? Napisz do nas."),
        lic("Font jest udostępniony na licencji SIL Open Font License, wersja 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Udostępniony na licencji MIT.", "MIT"),
        (N, "Copyright © 2020 Odlewnia Przykład. Wszelkie prawa zastrzeżone."),
        (N, "Przykład Sans jest zastrzeżonym znakiem towarowym firmy Przykład."),
        (D, "Zaprojektowany z myślą o długich tekstach i interfejsach."),
        (D, "Groteska o otwartych kształtach, dobra na plakaty i oznakowanie."),
    ],
    "tr": [
        (R, "Yalnızca kişisel kullanım içindir."),
        (R, "Bu font sadece ticari olmayan kullanım için ücretsizdir."),
        (R, "Ticari kullanım için lisans satın alınması gerekir."),
        (R, "Bu fontun, değiştirilmiş hâli de dahil olmak üzere, ticari amaçlarla "
            "kullanılması yasaktır."),
        (R, "Deneme sürümü; yalnızca değerlendirme amaçlıdır.", None, "demo-readme"),
        (R, "Logo ve marka tasarımlarında kullanılması yasaktır.", None, "eula-summary"),
        (R, "Masaüstü lisansı yalnızca tek bir bilgisayarı kapsar.", None, "eula-summary"),
        (R, "Kişisel kullanım için ücretsizdir.\nTicari kullanım için lisans almanız gerekir."),
        (R, "Yazarın yazılı izni olmadan ticari kullanımı yasaktır."),
        (G, "Kişisel ve ticari kullanım için ücretsizdir."),
        (G, "Bu fontu ticari projelerinizde özgürce kullanabilirsiniz."),
        (G, "Hem kişisel hem ticari kullanıma açık, ücretsiz bir fonttur."),
        (C, "Lisans satın aldıktan sonra ticari kullanım ücretsizdir."),
        (C, "Ticari kullanım yalnızca lisans sahiplerine açıktır."),
        (C, "Yazarın adının belirtilmesi koşuluyla ticari kullanım serbesttir."),
        (C, "Bizimle önceden iletişime geçerseniz ticari kullanım mümkündür."),
        (Q, "Ticari kullanım serbest mi? Bize sorun."),
        (Q, "Ticari bir projede mi kullanmak istiyorsunuz? Bize yazın."),
        lic("Bu font SIL Open Font License, Sürüm 1.1 ile lisanslanmıştır.", "OFL-1.1",
            "ofl-notice"),
        lic("Apache License, Version 2.0 kapsamında lisanslanmıştır.", "Apache-2.0",
            "apache-notice"),
        (N, "Telif hakkı © 2021 Örnek Dökümhane. Tüm hakları saklıdır."),
        (N, "Örnek Sans, Örnek Ltd. Şti.'nin tescilli markasıdır."),
        (D, "Uzun metinler ve kullanıcı arayüzleri için tasarlandı."),
        (D, "Afiş ve yönlendirme için açık formlu bir grotesk."),
    ],
    "vi": [
        (R, "Chỉ dành cho mục đích cá nhân."),
        (R, "Phông chữ này chỉ được miễn phí cho mục đích phi thương mại."),
        (R, "Sử dụng cho mục đích thương mại phải mua bản quyền."),
        (R, "Nghiêm cấm sử dụng phông chữ này, kể cả bản đã chỉnh sửa, vào mục đích thương "
            "mại."),
        (R, "Bản dùng thử, chỉ dùng để đánh giá.", None, "demo-readme"),
        (R, "Không được dùng phông chữ trong logo hoặc nhãn hiệu.", None, "eula-summary"),
        (R, "Giấy phép chỉ áp dụng cho việc cài đặt trên một máy tính.", None, "eula-summary"),
        (R, "Miễn phí cho cá nhân.\nNếu dùng cho mục đích thương mại, vui lòng mua giấy "
            "phép."),
        (R, "Không sử dụng cho mục đích thương mại khi chưa có sự đồng ý bằng văn bản của "
            "tác giả."),
        (G, "Miễn phí cho cả mục đích cá nhân và thương mại."),
        (G, "Bạn có thể tự do sử dụng phông chữ này cho các dự án thương mại."),
        (G, "Phông chữ được phép sử dụng miễn phí cho mục đích thương mại."),
        (C, "Được sử dụng thương mại miễn phí sau khi mua giấy phép."),
        (C, "Chỉ người có giấy phép mới được sử dụng cho mục đích thương mại."),
        (C, "Được phép dùng cho mục đích thương mại với điều kiện ghi tên tác giả."),
        (C, "Có thể dùng cho mục đích thương mại nếu bạn liên hệ trước với chúng tôi."),
        (Q, "Có được sử dụng cho mục đích thương mại không? Hãy hỏi chúng tôi."),
        (Q, "Bạn muốn dùng cho dự án thương mại? Liên hệ với chúng tôi."),
        lic("Phông chữ này được cấp phép theo SIL Open Font License, phiên bản 1.1.",
            "OFL-1.1", "ofl-notice"),
        lic("Được phát hành theo giấy phép MIT License.", "MIT"),
        (N, "Bản quyền © 2020 Xưởng chữ Ví Dụ. Mọi quyền được bảo lưu."),
        (N, "Ví Dụ Sans là nhãn hiệu của Công ty Ví Dụ."),
        (D, "Được thiết kế cho văn bản dài và giao diện người dùng."),
        (D, "Kiểu chữ không chân hình học, phù hợp cho biển hiệu."),
    ],
    "th": [
        (R, "ใช้ได้เฉพาะงานส่วนตัวเท่านั้น"),
        (R, "ฟอนต์นี้ฟรีเฉพาะการใช้งานที่ไม่ใช่เชิงพาณิชย์"),
        (R, "หากต้องการใช้ในเชิงพาณิชย์ ต้องซื้อลิขสิทธิ์ก่อน"),
        (R, "ห้ามนำฟอนต์นี้ รวมถึงฉบับที่ดัดแปลงแล้ว ไปใช้ในเชิงพาณิชย์"),
        (R, "เวอร์ชันทดลอง สำหรับการทดสอบเท่านั้น", None, "demo-readme"),
        (R, "ห้ามใช้ฟอนต์ในโลโก้หรือเครื่องหมายการค้า", None, "eula-summary"),
        (R, "สัญญาอนุญาตนี้ครอบคลุมการติดตั้งบนคอมพิวเตอร์เพียงเครื่องเดียว", None,
            "eula-summary"),
        (R, "ใช้ฟรีสำหรับส่วนบุคคล\nการใช้เชิงพาณิชย์ต้องได้รับอนุญาตเป็นลายลักษณ์อักษร"),
        (R, "ไม่อนุญาตให้ใช้เพื่อการค้าโดยไม่ได้รับอนุญาตจากผู้ออกแบบ"),
        (G, "ใช้ได้ฟรีทั้งงานส่วนตัวและงานเชิงพาณิชย์"),
        (G, "สามารถนำฟอนต์นี้ไปใช้ในเชิงพาณิชย์ได้โดยไม่เสียค่าใช้จ่าย"),
        (G, "ฟอนต์ฟรี ใช้งานเชิงพาณิชย์ได้"),
        (C, "ใช้เชิงพาณิชย์ได้ฟรีหลังจากซื้อสัญญาอนุญาตแล้ว"),
        (C, "อนุญาตให้ใช้เชิงพาณิชย์เฉพาะผู้ที่ได้รับสิทธิ์เท่านั้น"),
        (C, "ใช้เชิงพาณิชย์ได้ โดยมีเงื่อนไขว่าต้องระบุชื่อผู้ออกแบบ"),
        (C, "หากต้องการใช้เชิงพาณิชย์ กรุณาติดต่อเราก่อน"),
        (Q, "ใช้ในเชิงพาณิชย์ได้หรือไม่? สอบถามเราได้"),
        (Q, "อยากใช้ในงานเชิงพาณิชย์ใช่ไหม? ติดต่อเรา"),
        lic("ฟอนต์นี้ใช้สัญญาอนุญาต SIL Open Font License, Version 1.1", "OFL-1.1",
            "ofl-notice"),
        lic("เผยแพร่ภายใต้ Apache License, Version 2.0", "Apache-2.0", "apache-notice"),
        (N, "ลิขสิทธิ์ © 2021 สตูดิโอตัวอย่าง สงวนลิขสิทธิ์"),
        (N, "ตัวอย่างซานส์ เป็นเครื่องหมายการค้าของบริษัท ตัวอย่าง จำกัด"),
        (D, "ออกแบบมาสำหรับเนื้อความและส่วนติดต่อผู้ใช้"),
        (D, "ฟอนต์หัวกลมอ่านง่าย เหมาะกับป้ายและโปสเตอร์"),
    ],
    "ja": [
        (R, "個人利用に限り無料でご利用いただけます。"),
        (R, "商用利用は禁止します。"),
        (R, "商用でのご利用には別途ライセンスの購入が必要です。"),
        (R, "本フォントを、改変したものを含め、営利目的で使用することはできません。"),
        (R, "体験版です。評価目的以外ではご使用になれません。", None, "demo-readme"),
        (R, "ロゴや商標への使用は禁止です。", None, "eula-summary"),
        (R, "本ライセンスはデスクトップ1台でのご利用に限ります。", None, "eula-summary"),
        (R, "個人での使用は無料です。\n商用利用の際はライセンスをご購入ください。"),
        (R, "非商用に限り、自由にお使いください。"),
        (R, "作者の書面による許可なく、商用目的で使用することを禁じます。"),
        (G, "個人・商用問わず無料でご利用いただけます。"),
        (G, "商用利用も無料です。"),
        (G, "個人利用、商用利用ともに無料でお使いいただけます。"),
        (C, "ライセンスを購入された方は商用利用も無料です。"),
        (C, "商用利用はライセンス所有者のみ可能です。"),
        (C, "クレジット表記をしていただければ商用利用も可能です。"),
        (G, "改変の有無に関わらず、また商業的な利用であっても、自由に利用、複製、再配布することが"
            "できます。"),
        (C, "商業的な利用の場合は、ライセンスを購入すれば自由に利用、再配布することができます。"),
        lic("このフォントはフリー（自由な）ソフトウエアです。SIL Open Font License 1.1 の下で"
            "配布されています。", "OFL-1.1"),
        (C, "商用の場合は事前にご連絡ください。"),
        (Q, "商用利用は可能ですか？お問い合わせください。"),
        (Q, "商用でも使えますか？まずはご相談ください。"),
        lic("このフォントは SIL Open Font License, Version 1.1 に基づいて提供されています。",
            "OFL-1.1", "ofl-notice"),
        lic("IPAフォントライセンスv1.0 (IPA Font License Agreement v1.0) に基づき配布して"
            "います。", "IPA"),
        (N, "© 2019 サンプルフォント工房"),
        (N, "「サンプル明朝」はサンプル株式会社の登録商標です。"),
        (D, "本文組みやUI表示のために設計された書体です。"),
        (D, "可読性の高い丸ゴシック体で、看板やポスターに最適です。"),
    ],
    "ko": [
        (R, "개인적인 용도로만 사용할 수 있습니다."),
        (R, "상업적 이용을 금지합니다."),
        (R, "상업적으로 사용하려면 라이선스를 구매해야 합니다."),
        (R, "이 글꼴은 수정 여부와 관계없이 상업적 목적으로 사용할 수 없습니다."),
        (R, "체험판입니다. 평가 목적으로만 사용하실 수 있습니다.", None, "demo-readme"),
        (R, "로고 및 상표에는 사용할 수 없습니다.", None, "eula-summary"),
        (R, "본 라이선스는 PC 1대에서의 사용에 한합니다.", None, "eula-summary"),
        (R, "개인 사용은 무료입니다.\n상업용으로 쓰시려면 라이선스를 구입하세요."),
        (R, "비상업적 용도에 한해 무료로 배포합니다."),
        (R, "저작권자의 서면 동의 없이 상업적으로 이용하는 것을 금합니다."),
        (G, "개인 및 상업적 용도로 무료로 사용할 수 있습니다."),
        (G, "상업적 이용도 무료입니다."),
        (G, "누구나 상업적 목적으로 자유롭게 사용할 수 있습니다."),
        (C, "라이선스를 구매하시면 상업적 용도로 무료 사용이 가능합니다."),
        (C, "상업적 이용은 라이선스 보유자에게만 허용됩니다."),
        (C, "출처를 표기하는 경우 상업적으로 사용할 수 있습니다."),
        (C, "상업적으로 사용 시 사전에 연락 주시기 바랍니다."),
        (Q, "상업적으로 사용해도 되나요? 문의해 주세요."),
        (Q, "상업용으로 쓰고 싶으신가요? 메일로 연락 주세요."),
        lic("이 글꼴은 SIL Open Font License 1.1에 따라 배포됩니다.", "OFL-1.1", "ofl-notice"),
        lic("Apache License, Version 2.0에 따라 사용이 허가됩니다.", "Apache-2.0",
            "apache-notice"),
        (N, "© 2020 예시폰트 주식회사. 모든 권리 보유."),
        (N, "예시고딕은 예시폰트의 등록 상표입니다."),
        (D, "본문과 사용자 인터페이스를 위해 디자인된 글꼴입니다."),
        (D, "가독성이 높은 고딕체로, 간판과 포스터에 잘 어울립니다."),
    ],
    "zh-Hans": [
        (R, "仅限个人使用。"),
        (R, "本字体仅供个人学习交流使用，禁止商用。"),
        (R, "商业用途需购买授权。"),
        (R, "未经书面授权，任何单位和个人不得将本字体用于商业用途。"),
        (R, "本字体为试用版，仅供评估测试。", None, "demo-readme"),
        (R, "禁止用于标志、商标设计。", None, "eula-summary"),
        (R, "本授权仅限于一台电脑的桌面使用。", None, "eula-summary"),
        (R, "个人非商业使用免费。\n商业使用请联系我们购买授权。"),
        (R, "本字体不可用于任何商业目的，包括广告、包装及影视作品。"),
        (R, "免费版仅限非商业用途。"),
        (G, "个人及商业用途皆可免费使用。"),
        (G, "本字体可免费商用。"),
        (G, "免费商用，无需授权。"),
        (C, "购买授权后可免费商用。"),
        (C, "仅限授权用户商用。"),
        (C, "注明作者即可免费商用。"),
        (C, "如需商用请联系我们。"),
        (Q, "可以商用吗？请咨询我们。"),
        (Q, "想用于商业项目？请与我们联系。"),
        lic("本字体采用 SIL Open Font License 1.1 授权。", "OFL-1.1", "ofl-notice"),
        lic("本字体以 Apache License, Version 2.0 发布。", "Apache-2.0", "apache-notice"),
        (N, "© 2020 示例字库有限公司 版权所有"),
        (N, "“示例黑体”是示例字库有限公司的注册商标。"),
        (D, "专为正文排版和用户界面设计。"),
        (D, "一款笔画清晰的黑体，适合海报与标识。"),
    ],
    "zh-Hant": [
        (R, "僅限個人使用。"),
        (R, "本字型僅供個人非商業用途使用。"),
        (R, "商業用途需另行購買授權。"),
        (R, "未經本公司書面同意，不得將本字型用於任何商業用途。"),
        (R, "本字型為試用版，僅供評估之用。", None, "demo-readme"),
        (R, "禁止用於標誌及商標。", None, "eula-summary"),
        (R, "本授權僅限單機桌面使用。", None, "eula-summary"),
        (R, "個人使用免費。\n商業使用請洽本公司購買授權。"),
        (R, "本字型禁止商用。"),
        (G, "個人及商業用途皆可免費使用。"),
        (G, "本字型可免費商用。"),
        (G, "可自由用於商業及非商業用途。"),
        (C, "購買授權後即可免費商用。"),
        (C, "商業用途僅限授權用戶。"),
        (C, "標註作者姓名即可商用。"),
        (C, "如需商用，請先與我們聯繫。"),
        (Q, "可以商用嗎？歡迎詢問。"),
        (Q, "想用於商業專案嗎？請與我們聯絡。"),
        lic("本字型採用 SIL Open Font License 1.1 授權。", "OFL-1.1", "ofl-notice"),
        lic("本字型依 Apache License, Version 2.0 授權釋出。", "Apache-2.0", "apache-notice"),
        (N, "© 2021 範例字型股份有限公司 版權所有"),
        (N, "「範例黑體」為範例字型股份有限公司之註冊商標。"),
        (D, "專為內文排版與使用者介面設計。"),
        (D, "筆畫圓潤的黑體，適合招牌與海報。"),
    ],
}

COLUMNS = ["id", "language", "kind", "expected", "spdx", "source", "windows_language",
           "mac_encoding", "mac_language", "mac_bytes", "text"]


def escaped(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def mac_record(language, text):
    """(script, language, hex bytes) of the statement on the Mac platform, or
    empty fields where the language's script cannot hold it."""
    _, codec, script, mac_language = LANGUAGES[language]
    if codec is None:
        return "", "", ""
    try:
        data = text.replace("\n", "\r").encode(codec)  # the Mac's line break
    except UnicodeEncodeError:
        return "", "", ""
    return str(script), str(mac_language), data.hex()


def rows():
    out = []
    for language, statements in STATEMENTS.items():
        counts = {}
        for statement in statements:
            kind, text = statement[0], statement[1]
            spdx = statement[2] if len(statement) > 2 and statement[2] else ""
            source = statement[3] if len(statement) > 3 else DEFAULT_SOURCE[kind]
            assert source in SOURCES, source
            assert (kind == L) == bool(spdx), text
            counts[kind] = counts.get(kind, 0) + 1
            mac = mac_record(language, text)
            out.append({
                "id": f"{language}-{kind}-{counts[kind]:02d}",
                "language": language,
                "kind": kind,
                "expected": EXPECTED[kind],
                "spdx": spdx,
                "source": source,
                "windows_language": f"{LANGUAGES[language][0]:04x}",
                "mac_encoding": mac[0],
                "mac_language": mac[1],
                "mac_bytes": mac[2],
                "text": escaped(text),
                "raw": text,
            })
        for kind in (R, G, C, Q):
            assert counts.get(kind, 0) >= 2, (language, kind)
    return out


def name_table(records):
    """A format 0 name table of (platform, encoding, language, name ID, bytes)."""
    records = sorted(records, key=lambda r: r[:4])
    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    directory, storage = b"", b""
    for platform, encoding, language, name_id, data in records:
        directory += struct.pack(">HHHHHH", platform, encoding, language, name_id, len(data),
                                 len(storage))
        storage += data
    return header + directory + storage


OFL = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. This "
       "license is available with a FAQ at: https://openfontlicense.org")


def write_seeds(table):
    """Name tables (the fuzz target's mode 1: a font is built around the
    bytes after the first) that hold a restriction beside the OFL."""
    wanted = {"en-restriction-01", "de-restriction-03", "ja-restriction-04",
              "zh-Hans-restriction-02", "ru-restriction-04", "en-conditional-01",
              "fr-question-01"}
    SEEDS.mkdir(parents=True, exist_ok=True)
    for row in table:
        if row["id"] not in wanted:
            continue
        text = row["raw"]
        windows = int(row["windows_language"], 16)
        records = [
            (3, 1, 0x409, 1, "Statement Sans".encode("utf-16-be")),
            (3, 1, 0x409, 2, "Regular".encode("utf-16-be")),
            (3, 1, 0x409, 13, OFL.encode("utf-16-be")),
            (3, 1, 0x409, 14, "https://openfontlicense.org".encode("utf-16-be")),
            (3, 1, windows, 10 if windows != 0x409 else 0, text.encode("utf-16-be")),
        ]
        (SEEDS / f"name-table-statement-{row['id']}").write_bytes(b"\x01" + name_table(records))
    # Restrictions written into the font's own names, beside the OFL: the
    # family glued in CamelCase, the full name after a hyphen, the
    # typographic family in Chinese, a Mac twin of the family name.
    for seed, names in {
        "family-camel-case": [(3, 1, 0x409, 1, "ExampleSansPersonalUseOnly")],
        "full-name-hyphen": [(3, 1, 0x409, 4, "ExampleSans-NonCommercial")],
        "typographic-chinese": [(3, 1, 0x804, 16, "示例黑体试用版")],
        "mac-twin": [(1, 0, 0, 1, "Example Sans Demo")],
    }.items():
        records = [(3, 1, 0x409, 2, "Regular".encode("utf-16-be")),
                   (3, 1, 0x409, 13, OFL.encode("utf-16-be"))]
        if not any(name[3] == 1 and name[0] == 3 for name in names):
            records.append((3, 1, 0x409, 1, "Example Sans".encode("utf-16-be")))
        for platform, encoding, language, name_id, text in names:
            data = text.encode("mac-roman" if platform == 1 else "utf-16-be")
            records.append((platform, encoding, language, name_id, data))
        (SEEDS / f"name-table-marked-name-{seed}").write_bytes(b"\x01" + name_table(records))


def main():
    table = rows()
    ids = [row["id"] for row in table]
    assert len(ids) == len(set(ids))
    texts = [(row["language"], row["text"]) for row in table]
    assert len(texts) == len(set(texts)), "a statement is in the table twice"
    with TABLE.open("w", encoding="utf-8", newline="\n") as out:
        out.write("\t".join(COLUMNS) + "\n")
        for row in table:
            assert all("\t" not in row[c] and "\n" not in row[c] for c in COLUMNS)
            out.write("\t".join(row[c] for c in COLUMNS) + "\n")
    write_seeds(table)
    without_mac = sum(1 for row in table if not row["mac_bytes"])
    print(f"{TABLE.name}: {len(table)} statements, {without_mac} without a Mac record")


if __name__ == "__main__":
    main()
