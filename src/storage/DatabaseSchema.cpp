/*
 * Holds the schema as data: ten tables, each with its column definitions and table constraints in
 * CREATE TABLE order and the list of columns added later, plus two lookup indexes. Both lists are
 * function-local statics built on the first call and returned by const reference, so every caller
 * shares the same objects. declaredType reads a column's type back from those same definition
 * strings, so a later column can be added with the type written in its definition.
 */
#include "DatabaseSchema.h"

namespace DatabaseSchema {

const QList<Table>& tables()
{
    // Every foreign key points to a table listed earlier or to the same table (faktury's
    // souvisejici_faktura_id). Each name in laterColumns also appears in definitions with a type,
    // which declaredType relies on. Most tables default firma_id to 1, so a row inserted without
    // one belongs to company 1. The UNIQUE constraints make invoice numbers unique per company,
    // and number series unique per company, prefix and year.
    static const QList<Table> tables{
        {"firmy",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT",
          "nazev TEXT NOT NULL",
          "ico TEXT",
          "dic TEXT",
          "adresa TEXT",
          "mesto TEXT",
          "psc TEXT",
          "email TEXT",
          "telefon TEXT",
          "banka_nazev TEXT",
          "banka_ucet TEXT",
          "banka_iban TEXT",
          "banka_swift TEXT",
          "plavec_dph BOOLEAN DEFAULT 1",
          "sazba_dph REAL DEFAULT 21.0",
          "aktivni BOOLEAN DEFAULT 1",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
          "c_ufo TEXT",
          "c_pracufo TEXT",
          "c_okec TEXT",
          "typ_ds TEXT"},
         {"c_ufo", "c_pracufo", "c_okec", "typ_ds"}},
        {"klienti",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1", "nazev TEXT NOT NULL",
          "ico TEXT", "dic TEXT", "adresa TEXT", "mesto TEXT", "psc TEXT", "email TEXT", "telefon TEXT",
          "poznamka TEXT", "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
          "FOREIGN KEY (firma_id) REFERENCES firmy(id)"},
         {}},
        {"faktury",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT",
          "firma_id INTEGER DEFAULT 1",
          "cislo_faktury TEXT NOT NULL",
          "typ TEXT DEFAULT 'faktura'",
          "klient_id INTEGER NOT NULL",
          "datum_vystaveni DATE NOT NULL",
          "datum_splatnosti DATE NOT NULL",
          "datum_zdan_plneni DATE",
          "datum_uhrazeni DATE",
          "celkova_castka REAL NOT NULL",
          "dph_castka REAL NOT NULL",
          "bez_dph_castka REAL NOT NULL",
          "mena TEXT DEFAULT 'CZK'",
          "stav TEXT DEFAULT 'vystavena'",
          "poznamka TEXT",
          "souvisejici_faktura_id INTEGER",
          "variabilni TEXT",
          "konstantni TEXT",
          "zpusob_platby TEXT",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
          "FOREIGN KEY (klient_id) REFERENCES klienti(id)",
          "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
          "FOREIGN KEY (souvisejici_faktura_id) REFERENCES faktury(id)",
          "UNIQUE(firma_id, cislo_faktury)"},
         {"datum_zdan_plneni", "variabilni", "konstantni", "zpusob_platby"}},
        {"polozky_faktury",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "faktura_id INTEGER NOT NULL", "nazev TEXT NOT NULL",
          "pocet REAL NOT NULL", "jednotka TEXT DEFAULT 'ks'", "cena_bez_dph REAL NOT NULL",
          "sazba_dph REAL NOT NULL", "celkem_bez_dph REAL NOT NULL", "celkem_s_dph REAL NOT NULL",
          "FOREIGN KEY (faktura_id) REFERENCES faktury(id) ON DELETE CASCADE"},
         {}},
        {"prijate_faktury",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1",
          "dodavatel_nazev TEXT NOT NULL", "dodavatel_dic TEXT", "cislo_dokladu TEXT NOT NULL",
          "datum_vystaveni DATE NOT NULL", "datum_zdan_plneni DATE", "celkova_castka REAL NOT NULL",
          "dph_castka REAL NOT NULL", "bez_dph_castka REAL NOT NULL", "poznamka TEXT",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP", "FOREIGN KEY (firma_id) REFERENCES firmy(id)"},
         {}},
        {"dph_odpocty",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1", "datum_plneni DATE NOT NULL",
          "zaklad_castka REAL NOT NULL", "dph_castka REAL NOT NULL", "poznamka TEXT",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP", "FOREIGN KEY (firma_id) REFERENCES firmy(id)"},
         {}},
        {"sablony_faktur",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1", "nazev TEXT NOT NULL",
          "popis TEXT", "polozky TEXT", "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP",
          "FOREIGN KEY (firma_id) REFERENCES firmy(id)"},
         {}},
        {"opakovane_faktury",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1", "nazev TEXT NOT NULL",
          "klient_id INTEGER NOT NULL", "typ_opakovani TEXT NOT NULL", "den_v_mesici INTEGER",
          "posledni_vytvoreno DATE", "aktivni BOOLEAN DEFAULT 1",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP", "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
          "FOREIGN KEY (klient_id) REFERENCES klienti(id)"},
         {}},
        {"pripominky",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "faktura_id INTEGER NOT NULL",
          "typ TEXT DEFAULT 'upominka'", "datum_odeslani DATE", "email TEXT", "poznamka TEXT",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP", "FOREIGN KEY (faktura_id) REFERENCES faktury(id)"},
         {}},
        {"ciselne_rady",
         {"id INTEGER PRIMARY KEY AUTOINCREMENT", "firma_id INTEGER DEFAULT 1", "prefix TEXT NOT NULL",
          "format TEXT NOT NULL", "aktualni_cislo INTEGER DEFAULT 0", "rok INTEGER",
          "vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP", "FOREIGN KEY (firma_id) REFERENCES firmy(id)",
          "UNIQUE(firma_id, prefix, rok)"},
         {}},
    };
    // A function-local static is initialised once, on the first call, and lives until program
    // exit, so the returned reference never dangles.
    return tables;
}

// Built once and returned by reference, like tables(). The second index leads with firma_id, so
// one company's invoices form one range already ordered by issue date, then by number.
const QList<Index>& indexes()
{
    // Reading one invoice's items would otherwise scan every item of every invoice, and the invoice
    // lists would sort all invoices of the company on every read.
    static const QList<Index> indexes{
        {"polozky_faktury_faktura_id", "polozky_faktury", "faktura_id"},
        {"faktury_firma_datum_cislo", "faktury", "firma_id, datum_vystaveni, cislo_faktury"},
    };
    return indexes;
}

QString declaredType(const Table& table, const QString& column)
{
    // Walks the definitions in order and stops at the first whose first word is the column.
    // Constraint entries begin with FOREIGN or UNIQUE( and so never match a column name.
    for (const QString& definition : table.definitions) {
        // Words are split on single spaces: for "sazba_dph REAL DEFAULT 21.0", word 0 is sazba_dph
        // and word 1 is REAL, which is returned.
        if (definition.section(QLatin1Char(' '), 0, 0) == column)
            return definition.section(QLatin1Char(' '), 1, 1);
    }
    // A column the table does not define gives an empty string.
    return QString();
}

} // namespace DatabaseSchema
