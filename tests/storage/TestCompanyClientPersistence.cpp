/*
 * Checks how DatabaseRepository stores and reads firmy and klienti rows, each case on a fresh
 * database. StorageFixture's plain SQL arranges rows, updates and triggers the repository would
 * not write itself. Every case expects the database to start with one company at id 1, so the next
 * insert gets id 2. The small helpers build Firma and Klient values with only a name and ico set.
 * LogCapture lets cases compare what the repository logs while it parses, writes or fails.
 */
#include "TestMain.h"

#include "DatabaseRepository.h"
#include "Log.h"
#include "StorageFixture.h"

using namespace redadoro::test;

// Lets std::optional<QString> be used as a column type in the QTest data tables below.
Q_DECLARE_METATYPE(std::optional<QString>)

// Companies and clients: the duplicate rules, the NULL rule for empty texts, the column defaults of a
// read and the byte order of the lists.
class TestCompanyClientPersistence : public QObject
{
    Q_OBJECT

    DatabaseRepository repository;

    // Every field other than the name and the optional ico keeps its Firma default.
    static Firma firma(const QString& nazev, std::optional<QString> ico = std::nullopt)
    {
        return Firma{.nazev = nazev, .ico = std::move(ico)};
    }

    // The firmaId chooses the company within which klienti duplicates are judged.
    static Klient klient(qint64 firmaId, const QString& nazev, std::optional<QString> ico = std::nullopt)
    {
        return Klient{.firmaId = firmaId, .nazev = nazev, .ico = std::move(ico)};
    }

    // Returns the company names in the order the repository listed them, so order checks can
    // compare plain string lists.
    static QStringList names(const QList<Firma>& firmy)
    {
        QStringList result;
        for (const Firma& f : firmy)
            result << f.nazev;
        return result;
    }

private slots:
    // Each case starts on a fresh database, which the fixed ids used by later cases (1, 2, 5, 7)
    // rely on.
    void init() { startWithFreshDatabase(); }
    // Drops the shared manager and deletes its file after the last case.
    void cleanupTestCase() { removeDatabase(); }

    void addFirmaAppliesTheDuplicateRules_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<std::optional<QString>>("ico");
        QTest::addColumn<int>("expected"); // 1 stored, -1 duplicate, 0 refused
        // The table already holds "Moje firma" and "Alfa s.r.o." with IČO "12345678".
        QTest::newRow("same name in other case and spaces") << "  ALFA S.R.O.\n"
                                                            << std::optional<QString>() << -1;
        // This matches the starting company at id 1, not the row added in the case, so the check
        // covers every existing row.
        QTest::newRow("czech capital folds") << "MOJE FIRMA" << std::optional<QString>() << -1;
        // A name missing one trailing character counts as new, so matching is on the whole
        // trimmed, case-folded name.
        QTest::newRow("name differing in one character") << "Alfa s.r.o" << std::optional<QString>() << 1;
        // A name of spaces trims to empty, and the repository refuses it with 0 instead of storing
        // it.
        QTest::newRow("name of spaces only") << "   " << std::optional<QString>() << 0;
        // The ico is trimmed before comparing, so " 12345678 " matches the ico the case adds.
        QTest::newRow("same IČO with spaces") << "Beta" << std::optional<QString>(" 12345678 ") << -1;
        // Differs only in letter case from the ico that the UPDATE below gives company 1, so ico
        // matching is case-sensitive, unlike name matching.
        QTest::newRow("IČO differing in case") << "Gama" << std::optional<QString>("12345678a") << 1;
        // An empty ico matches no other row and is stored as absent.
        QTest::newRow("empty IČO") << "Delta" << std::optional<QString>("") << 1;
    }

    void addFirmaAppliesTheDuplicateRules()
    {
        QFETCH(QString, nazev);
        QFETCH(std::optional<QString>, ico);
        QFETCH(int, expected);
        // Each row first adds a second company with ico 12345678. The UPDATE then gives company 1
        // the uppercase ico that the case-difference row is compared with.
        QVERIFY(repository.addFirma(firma("Alfa s.r.o.", "12345678")) > 0);
        exec("UPDATE firmy SET ico = '12345678A' WHERE id = 1");
        const qint64 before = count("firmy");

        // Whether the outcome is stored, duplicate or refused, the log must not contain Chyba.
        redadoro::LogCapture log;
        const qint64 result = repository.addFirma(firma(nazev, ico));
        if (expected == 1) {
            QVERIFY(result > 0);
            QCOMPARE(count("firmy"), before + 1);
            // An empty ico is expected back as absent; any other ico must read back exactly as
            // given.
            const bool emptyIco = ico && ico->isEmpty();
            QCOMPARE(repository.getFirma(result)->ico, emptyIco ? std::optional<QString>() : ico);
        } else {
            QCOMPARE(result, qint64(expected));
            QCOMPARE(count("firmy"), before);
        }
        QVERIFY(!log.contains(QStringLiteral("Chyba")));
    }

    void companyRoundTripsAndEmptyTextsReadAbsent()
    {
        // Empty strings in dic and telefon must read back as absent. The non-empty texts, the
        // false flags and the rate 12.5 must read back unchanged.
        const Firma stored{.nazev = "Zeta",
                           .ico = "111",
                           .dic = "",
                           .adresa = "Hlavní 1",
                           .mesto = "Brno",
                           .psc = "60200",
                           .email = "a@b.cz",
                           .telefon = "",
                           .bankaNazev = "Banka",
                           .bankaUcet = "123/0100",
                           .bankaIban = "CZ65",
                           .bankaSwift = "KOMBCZPP",
                           .plavecDph = false,
                           .sazbaDph = 12.5,
                           .aktivni = false};
        const qint64 id = repository.addFirma(stored);
        const std::optional<Firma> read = repository.getFirma(id);
        QVERIFY(read);
        QCOMPARE(read->id, std::optional<qint64>(id));
        QCOMPARE(read->nazev, stored.nazev);
        QCOMPARE(read->ico, stored.ico);
        QCOMPARE(read->dic, std::optional<QString>());
        QCOMPARE(read->telefon, std::optional<QString>());
        QCOMPARE(read->adresa, stored.adresa);
        QCOMPARE(read->bankaSwift, stored.bankaSwift);
        QCOMPARE(read->plavecDph, false);
        QCOMPARE(read->sazbaDph, 12.5);
        QCOMPARE(read->aktivni, false);
        // vytvoreno must test false after this read.
        QVERIFY(!read->vytvoreno);
    }

    void taxOfficeIdentityRoundTrips()
    {
        Firma firma{.nazev = "Omega", .cUfo = "451", .cPracufo = "2001", .cOkec = "620100", .typDs = "P"};
        const qint64 id = repository.addFirma(firma);
        QVERIFY(id > 0);
        std::optional<Firma> read = repository.getFirma(id);
        QVERIFY(read);
        QCOMPARE(read->cUfo, firma.cUfo);
        QCOMPARE(read->cPracufo, firma.cPracufo);
        QCOMPARE(read->cOkec, firma.cOkec);
        QCOMPARE(read->typDs, firma.typDs);

        // After the update, a null QString in cUfo must read back absent, the new typDs must be
        // stored, and the unchanged cOkec must stay.
        firma.cUfo = QString();
        firma.typDs = "F";
        QVERIFY(repository.updateFirma(id, firma));
        read = repository.getFirma(id);
        QCOMPARE(read->cUfo, std::optional<QString>());
        QCOMPARE(read->typDs, std::optional<QString>("F"));
        QCOMPARE(read->cOkec, firma.cOkec);
    }

    void parseFirmaPrintsItsTwoLines()
    {
        // The second company goes in directly with telefon NULL and plavec_dph 1. The parsed log
        // line must print these as nil and true, and the raw line as NULL and 1.
        exec("INSERT INTO firmy (nazev, email, plavec_dph, sazba_dph) VALUES ('Omega', 'o@x.cz', 1, 12.5)");
        redadoro::LogCapture log;
        // The returned company is not used; only the two log lines this read writes are compared.
        repository.getFirma(2);
        QCOMPARE(
            log.lines(),
            (QStringList{QStringLiteral("Parsování firmy z DB - ID: 2, nazev: Omega, email: o@x.cz, telefon: "
                                        "nil, plavecDph: true, sazbaDph: 12.5"),
                         QStringLiteral("Raw data z DB - email: o@x.cz, telefon: NULL, plavec_dph: 1, "
                                        "sazba_dph: 12.5")}));
    }

    void rateOf100000PrintsInPlainDigits()
    {
        // A rate of 100000 must print as plain digits with one decimal in both the parsed and the
        // raw line.
        exec("INSERT INTO firmy (nazev, sazba_dph) VALUES ('Velká', 100000.0)");
        redadoro::LogCapture log;
        repository.getFirma(2);
        QCOMPARE(log.lines().size(), 2);
        QVERIFY2(log.lines().at(0).endsWith(QStringLiteral("sazbaDph: 100000.0")),
                 qPrintable(log.lines().at(0)));
        QVERIFY2(log.lines().at(1).endsWith(QStringLiteral("sazba_dph: 100000.0")),
                 qPrintable(log.lines().at(1)));
    }

    void nameWithAZeroCharacterIsNotCutShort()
    {
        // Cut at the zero, the name would read "AB" and the real client "AB" would be a duplicate.
        const QString withZero = QString::fromUtf16(u"AB\u0000CD", 5);
        // The length of 5 keeps the zero and the two characters after it in the name, and all five
        // must read back.
        const qint64 first = repository.addKlient(Klient{.firmaId = 1, .nazev = withZero});
        QVERIFY(first > 0);
        QCOMPARE(repository.getKlient(first)->nazev, withZero);
        // Storing AB afterwards succeeds only because duplicate checks compare the whole name,
        // which leaves two clients.
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "AB"}) > 0);
        QCOMPARE(repository.getKlienti(1).size(), 2);
    }

    void companyColumnDefaultsApplyOnRead_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("plavecDph");
        QTest::addColumn<double>("sazbaDph");
        QTest::addColumn<bool>("aktivni");
        // All three columns NULL read as plavecDph true, sazbaDph 21.0 and aktivni true.
        QTest::newRow("NULLs") << "NULL, NULL, NULL" << true << 21.0 << true;
        // A plavec_dph of 2 reads as false, not as non-zero true, and an explicit 0 in aktivni
        // reads false.
        QTest::newRow("plavec 2") << "2, 10.0, 0" << false << 10.0 << false;
    }

    void companyColumnDefaultsApplyOnRead()
    {
        QFETCH(QString, values);
        QFETCH(bool, plavecDph);
        QFETCH(double, sazbaDph);
        QFETCH(bool, aktivni);
        // The row is inserted with id 5 so the read finds it without depending on which id an
        // insert would pick.
        exec(QStringLiteral(
                 "INSERT INTO firmy (id, nazev, plavec_dph, sazba_dph, aktivni) VALUES (5, 'X', %1)")
                 .arg(values));
        const std::optional<Firma> read = repository.getFirma(5);
        QVERIFY(read);
        QCOMPARE(read->plavecDph, plavecDph);
        QCOMPARE(read->aktivni, aktivni);
        QCOMPARE(read->sazbaDph, sazbaDph);
    }

    void companyRowWithoutTextNameIsLeftOut()
    {
        // The name is stored as a blob literal, not text. The list and the single read must both
        // leave the row out.
        exec("INSERT INTO firmy (id, nazev) VALUES (7, X'41')");
        QCOMPARE(names(repository.getFirmy()), QStringList{"Moje firma"});
        QVERIFY(!repository.getFirma(7));
    }

    void updateFirmaKeepsOwnNameButRefusesAnothers()
    {
        const qint64 alfa = repository.addFirma(firma("Alfa", "111"));
        QVERIFY(alfa > 0);
        // Saving a company with its own current name and ico is not a duplicate of itself, and the
        // result carries its id.
        QCOMPARE(repository.updateFirmaResult(alfa, firma("Alfa", "111")), SaveOutcome::saved(alfa));
        // Another company's name in other letter case is a duplicate. The bool form of the same
        // update returns false.
        QCOMPARE(repository.updateFirmaResult(alfa, firma("moje FIRMA")), SaveOutcome::duplicate());
        QVERIFY(!repository.updateFirma(alfa, firma("moje FIRMA")));
        // Company 1 keeps its own name, but " 111" trims to the ico of the other company, so the
        // ico check excludes only the row being updated.
        QCOMPARE(repository.updateFirmaResult(1, firma("Moje firma", " 111")), SaveOutcome::duplicate());
        QCOMPARE(repository.getFirma(alfa)->nazev, QStringLiteral("Alfa"));
        // Updating an id with no row still returns true.
        QVERIFY(repository.updateFirma(12345, firma("Nikdo")));
    }

    void updateFirmaKeepsActiveFlag()
    {
        // aktivni is set to 0 on every row, and the update passes true. updateFirma must keep the
        // stored value.
        exec("UPDATE firmy SET aktivni = 0");
        Firma changed = firma("Moje firma 2");
        changed.aktivni = true;
        QVERIFY(repository.updateFirma(1, changed));
        QCOMPARE(repository.getFirma(1)->aktivni, false);
    }

    void failedUpdateIsToldFromDuplicate()
    {
        // The triggers abort every UPDATE on both tables, so the writes fail in the database. This
        // must come back as failed, not duplicate, and the log must carry the trigger's message.
        exec("CREATE TRIGGER no_update BEFORE UPDATE ON firmy BEGIN SELECT RAISE(ABORT, 'zamčeno'); END");
        exec("CREATE TRIGGER no_client_update BEFORE UPDATE ON klienti BEGIN SELECT RAISE(ABORT, 'zamčeno'); "
             "END");
        redadoro::LogCapture log;
        QCOMPARE(repository.updateFirmaResult(1, firma("Nový název")), SaveOutcome::failed());
        // Inserts into klienti still succeed, because the triggers block only updates.
        const qint64 id = repository.addKlient(klient(1, "Klient"));
        QCOMPARE(repository.updateKlientResult(id, klient(1, "Jiný")), SaveOutcome::failed());
        QVERIFY(log.contains(QStringLiteral("Chyba při spuštění dotazu: zamčeno")));
    }

    void clientDuplicatesAreWithinOneCompany()
    {
        // Duplicate checks for klienti run within one company only: the same name and ico are
        // allowed under the new company. Within company 1, a trimmed, case-folded name or a
        // trimmed ico is a duplicate. An empty ico matches nothing.
        const qint64 beta = repository.addFirma(firma("Beta"));
        QVERIFY(repository.addKlient(klient(1, "Novák", "999")) > 0);
        QVERIFY(repository.addKlient(klient(beta, "Novák", "999")) > 0);
        QCOMPARE(repository.addKlient(klient(1, " NOVÁK ")), -1);
        QCOMPARE(repository.addKlient(klient(1, "Svoboda", "999 ")), -1);
        QVERIFY(repository.addKlient(klient(1, "Svoboda", "")) > 0);
        QCOMPARE(repository.getKlienti(1).size(), 2);
        QCOMPARE(repository.getKlienti(beta).size(), 1);
    }

    void updateKlientComparesWithTheOtherClientsOfItsCompany()
    {
        const qint64 novak = repository.addKlient(klient(1, "Novák", "1"));
        const qint64 svoboda = repository.addKlient(klient(1, "Svoboda", "2"));
        // Comparing a client with its own values is not a duplicate. Another client's name in
        // other case, or its ico, is one.
        QCOMPARE(repository.updateKlientResult(novak, klient(1, "Novák", "1")), SaveOutcome::saved(novak));
        QCOMPARE(repository.updateKlientResult(novak, klient(1, "svoboda")), SaveOutcome::duplicate());
        QCOMPARE(repository.updateKlientResult(novak, klient(1, "Nováková", "2")), SaveOutcome::duplicate());
        // The company is never moved by an update.
        QVERIFY(repository.updateKlient(svoboda, klient(2, "Svoboda a syn")));
        // firmaId stays 1 although the update passed 2, while the new name is stored.
        QCOMPARE(repository.getKlient(svoboda)->firmaId, 1);
        QCOMPARE(repository.getKlient(svoboda)->nazev, QStringLiteral("Svoboda a syn"));
    }

    void clientWithEmptyNameIsStoredOnce()
    {
        // Unlike a company, a client may have an empty name. A name of spaces trims to the same
        // empty name and is refused as a duplicate.
        QVERIFY(repository.addKlient(klient(1, "")) > 0);
        QCOMPARE(repository.addKlient(klient(1, "  ")), -1);
        QCOMPARE(repository.getKlienti(1).size(), 1);
    }

    void clientRoundTripsAndEmptyTextsReadAbsent()
    {
        const Klient stored{.firmaId = 1,
                            .nazev = "Novák",
                            .ico = "1",
                            .dic = "",
                            .adresa = "A",
                            .mesto = "B",
                            .psc = "C",
                            .email = "",
                            .telefon = "T",
                            .poznamka = "  "};
        const qint64 id = repository.addKlient(stored);
        const std::optional<Klient> read = repository.getKlient(id);
        QVERIFY(read);
        QCOMPARE(read->nazev, stored.nazev);
        QCOMPARE(read->ico, stored.ico);
        QCOMPARE(read->dic, std::optional<QString>());
        QCOMPARE(read->email, std::optional<QString>());
        // A poznamka of two spaces reads back as stored: only empty strings become absent, and
        // spaces are not trimmed away.
        QCOMPARE(read->poznamka, std::optional<QString>("  "));
        QCOMPARE(read->telefon, stored.telefon);
        // An id past the last stored client returns no client.
        QVERIFY(!repository.getKlient(id + 100));
    }

    void listsAreInByteOrderOfNames()
    {
        for (const char* name : {"čapek", "alfa", "Beta", "Čáp", "zeta"}) {
            QVERIFY(repository.addFirma(firma(name)) > 0);
            QVERIFY(repository.addKlient(klient(1, name)) > 0);
        }
        // The expected order is by the UTF-8 bytes of each name: uppercase ASCII first, then
        // lowercase ASCII, then Č before č. No case folding or Czech collation is applied.
        QCOMPARE(names(repository.getFirmy()),
                 (QStringList{"Beta", "Moje firma", "alfa", "zeta", "Čáp", "čapek"}));
        QStringList klienti;
        for (const Klient& k : repository.getKlienti(1))
            klienti << k.nazev;
        QCOMPARE(klienti, (QStringList{"Beta", "alfa", "zeta", "Čáp", "čapek"}));
    }

    void deletingLeavesReferringRowsInPlace()
    {
        const qint64 beta = repository.addFirma(firma("Beta"));
        const qint64 klientId = repository.addKlient(klient(beta, "Novák"));
        QVERIFY(repository.addFaktura(Faktura{.firmaId = beta,
                                              .cisloFaktury = "1",
                                              .klientId = klientId,
                                              .datumVystaveni = QDate(2024, 1, 1),
                                              .datumSplatnosti = QDate(2024, 1, 15)},
                                      {}) > 0);
        QVERIFY(repository.addPrijataFaktura(PrijataFaktura{.firmaId = beta,
                                                            .dodavatelNazev = "D",
                                                            .cisloDokladu = "1",
                                                            .datumVystaveni = QDate(2024, 1, 1)}) > 0);
        QVERIFY(repository.addDphOdpocet(
                    DphOdpocetPolozka{.firmaId = beta, .datumPlneni = QDate(2024, 1, 1)}) > 0);
        // The client and the company are deleted, but the Faktura, PrijataFaktura and
        // DphOdpocetPolozka rows that refer to them stay and can still be listed by firmaId.
        repository.deleteKlient(klientId);
        repository.deleteFirma(beta);
        QVERIFY(!repository.getFirma(beta));
        QCOMPARE(count("klienti"), 0);
        QCOMPARE(repository.getFaktury(beta).size(), 1);
        QCOMPARE(repository.getPrijateFaktury(beta).size(), 1);
        QCOMPARE(repository.getDphOdpocty(beta).size(), 1);
    }

    void deletingUnknownIdsChangesAndPrintsNothing()
    {
        redadoro::LogCapture log;
        // Deleting ids with no row must log nothing and leave only the starting company.
        repository.deleteFirma(999);
        repository.deleteKlient(999);
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(count("firmy"), 1);
    }

    void nonFiniteRateIsNotStored()
    {
        Firma f = firma("Nekonečná");
        // A NaN rate is refused: add returns 0 and inserts nothing, update reports failed, and
        // company 1 keeps its rate of 21.0.
        f.sazbaDph = std::numeric_limits<double>::quiet_NaN();
        QCOMPARE(repository.addFirma(f), 0);
        QCOMPARE(count("firmy"), 1);
        QCOMPARE(repository.updateFirmaResult(1, f), SaveOutcome::failed());
        QCOMPARE(repository.getFirma(1)->sazbaDph, 21.0);
    }
};

REDADORO_TEST_MAIN(TestCompanyClientPersistence)
#include "TestCompanyClientPersistence.moc"
