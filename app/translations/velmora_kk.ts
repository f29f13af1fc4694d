<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk_KZ" sourcelanguage="en">
<context>
    <name>ClearButton</name>
    <message>
        <source>Clear the field</source>
        <translation>Өрісті тазарту</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Settings</source>
        <translation>Баптаулар</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written to.</source>
        <translation>%1 баптаулар файлына жазу мүмкін емес.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole, so Velmora starts with default settings. Nothing of it is lost: it is kept as %2.</source>
        <translation>%1 баптаулар файлын толық оқу мүмкін болмады, сондықтан Velmora әдепкі баптаулармен іске қосылады. Ешнәрсе жоғалған жоқ: файл %2 ретінде сақталды.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole.</source>
        <translation>%1 баптаулар файлын толық оқу мүмкін болмады.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole. Velmora leaves it as it is and keeps this session&apos;s settings apart until it is mended or removed.</source>
        <translation>%1 баптаулар файлын толық оқу мүмкін болмады. Velmora оны өзгертпей қалдырады және файл түзетілгенше немесе жойылғанша осы сеанстың баптауларын бөлек сақтайды.</translation>
    </message>
</context>
<context>
    <name>EmployerDialog</name>
    <message>
        <source>The requisites were not saved. %1</source>
        <translation>Деректемелер сақталмады. %1</translation>
    </message>
    <message>
        <source>Employer Requisites</source>
        <translation>Жұмыс берушінің деректемелері</translation>
    </message>
    <message>
        <source>&amp;Employer:</source>
        <translation>&amp;Жұмыс беруші:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Қосу</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Жою</translation>
    </message>
    <message>
        <source>The employer chosen here is filled into every document you fill in.</source>
        <translation>Мұнда таңдалған жұмыс беруші сіз толтыратын әр құжатқа қойылады.</translation>
    </message>
</context>
<context>
    <name>EmployerProfiles</name>
    <message>
        <source>Employer %1</source>
        <translation>Жұмыс беруші %1</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <source>Resource %1 not found</source>
        <translation>%1 ресурсы табылмады</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>%1 файлын жасау мүмкін болмады</translation>
    </message>
    <message>
        <source>Cannot create file %1: not a regular file</source>
        <translation>%1 файлын жасау мүмкін болмады: бұл кәдімгі файл емес</translation>
    </message>
    <message>
        <source>Cannot create file %1: a link to a missing file is in its place</source>
        <translation>%1 файлын жасау мүмкін болмады: оның орнында жоқ файлға сілтеме тұр</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>%1 файлын ашу мүмкін болмады</translation>
    </message>
    <message>
        <source>Cannot open file %1: not a regular file</source>
        <translation>%1 файлын ашу мүмкін болмады: бұл кәдімгі файл емес</translation>
    </message>
    <message>
        <source>Cannot open file %1 with the application registered for it</source>
        <translation>%1 файлын оған тағайындалған бағдарламада ашу мүмкін болмады</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ағынға жазу қатесі</translation>
    </message>
    <message>
        <source>Failed to Load Stream</source>
        <translation>Ағынды жүктеу мүмкін болмады</translation>
    </message>
    <message>
        <source>No home folder is set, so there is no work folder to write documents to</source>
        <translation>Үй қалтасы белгіленбеген, сондықтан құжаттар жазылатын жұмыс қалтасы жоқ</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Check your access rights to it, or free some space on its disk.</source>
        <translation>%1 қалтасына жазу мүмкін емес (%2). Оған қол жеткізу құқығыңызды тексеріңіз немесе оның дискісінен орын босатыңыз.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2.</source>
        <translation>%1 файлын жазу мүмкін болмады: %2.</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>қол жеткізуге рұқсат жоқ</translation>
    </message>
    <message>
        <source>the disk is write-protected</source>
        <translation>диск жазудан қорғалған</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>диск толып қалған</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>қалта жоқ</translation>
    </message>
    <message>
        <source>a file of that name is already there</source>
        <translation>мұндай атаулы файл бұрыннан бар</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>файлды басқа бағдарлама пайдаланып отыр</translation>
    </message>
    <message>
        <source>the system does not accept this file name</source>
        <translation>жүйе мұндай файл атауын қабылдамайды</translation>
    </message>
</context>
<context>
    <name>FieldForm</name>
    <message>
        <source>Unknown field %1</source>
        <translation>Белгісіз өріс: %1</translation>
    </message>
    <message>
        <source>%1: a BIN or IIN has 12 digits, the last of them a check digit; this one is not valid.</source>
        <translation>%1: БСН немесе ЖСН 12 цифрдан тұрады, соңғысы — бақылау цифры; бұл нөмір дұрыс емес.</translation>
    </message>
    <message>
        <source>%1: an account number (IBAN) in Kazakhstan is KZ followed by 18 letters and digits; this one is not valid.</source>
        <translation>%1: Қазақстандағы шот нөмірі (IBAN) — KZ және одан кейін 18 әріп пен цифр; бұл нөмір дұрыс емес.</translation>
    </message>
    <message>
        <source>%1: type the date as DD.MM.YYYY, for example 18.12.2026.</source>
        <translation>%1: күнді КК.АА.ЖЖЖЖ түрінде енгізіңіз, мысалы 18.12.2026.</translation>
    </message>
    <message>
        <source>%1: this is not an e-mail address.</source>
        <translation>%1: бұл электрондық пошта мекенжайы емес.</translation>
    </message>
    <message>
        <source>%1: the value holds characters that cannot be written into a document.</source>
        <translation>%1: мәнде құжатқа жазуға болмайтын таңбалар бар.</translation>
    </message>
    <message>
        <source>The template&apos;s field %1 is damaged; the document was not filled in.</source>
        <translation>Үлгінің «%1» өрісі бүлінген; құжат толтырылмады.</translation>
    </message>
    <message>
        <source>DD.MM.YYYY</source>
        <translation>КК.АА.ЖЖЖЖ</translation>
    </message>
    <message>
        <source>%1: %2 — there is no such date.</source>
        <translation>%1: %2 — мұндай күн жоқ.</translation>
    </message>
    <message>
        <source>%1: %2 has 11 digits: the spreadsheet dropped the leading zero of the IIN. Format the column as text and type the zero back.</source>
        <translation>%1: %2 ішінде 11 цифр бар: кесте ЖСН-нің басындағы нөлді тастап кеткен. Бағанға мәтін пішімін беріп, нөлді қайта жазыңыз.</translation>
    </message>
    <message>
        <source>%1: %2 is a number in exponent form: the spreadsheet rounded the IIN. Format the column as text and type the 12 digits again.</source>
        <translation>%1: %2 — экспоненциалды түрдегі сан: кесте ЖСН-ді дөңгелектеген. Бағанға мәтін пішімін беріп, 12 цифрды қайта жазыңыз.</translation>
    </message>
    <message>
        <source>%1: type the sum in digits, for example 412 500 or 412500,50.</source>
        <translation>%1: соманы цифрмен жазыңыз, мысалы 412 500 немесе 412500,50.</translation>
    </message>
    <message>
        <source>genitive (of whom?)</source>
        <translation>ілік септік (кімнің?)</translation>
    </message>
    <message>
        <source>dative (to whom?)</source>
        <translation>барыс септік (кімге?)</translation>
    </message>
    <message>
        <source>accusative (whom?)</source>
        <translation>табыс септік (кімді?)</translation>
    </message>
    <message>
        <source>instrumental (by whom?)</source>
        <translation>көмектес септік (кіммен?)</translation>
    </message>
    <message>
        <source>prepositional (about whom?)</source>
        <translation>жатыс септік (кім туралы?)</translation>
    </message>
    <message>
        <source>in words</source>
        <translation>жазбаша</translation>
    </message>
    <message>
        <source>surname and initials</source>
        <translation>тегі және аты-жөнінің бас әріптері</translation>
    </message>
    <message>
        <source>surname and initials, %1</source>
        <translation>тегі және бас әріптері, %1</translation>
    </message>
    <message>
        <source>in Kazakh:</source>
        <translation>қазақша:</translation>
    </message>
    <message>
        <source>by the patronymic</source>
        <translation>әкесінің атына қарай</translation>
    </message>
    <message>
        <source>male</source>
        <translation>ер</translation>
    </message>
    <message>
        <source>female</source>
        <translation>әйел</translation>
    </message>
    <message>
        <source>Gender of %1</source>
        <translation>Жынысы: %1</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>Жынысы:</translation>
    </message>
    <message>
        <source>(Kazakh text)</source>
        <translation>(қазақша мәтін)</translation>
    </message>
    <message>
        <source>(a box without words)</source>
        <translation>(мәтінсіз белгі)</translation>
    </message>
    <message>
        <source>Tick what applies:</source>
        <translation>Қажеттісін белгілеңіз:</translation>
    </message>
    <message>
        <source>The gender is not known: choose it above, or check this form.</source>
        <translation>Жынысы анықталмады: оны жоғарыда таңдаңыз немесе осы нысанды тексеріңіз.</translation>
    </message>
    <message>
        <source>Left as typed, the rules do not decline it: %1. Check this form.</source>
        <translation>Енгізілгендей қалдырылды, ережелер оны септемейді: %1. Осы нысанды тексеріңіз.</translation>
    </message>
    <message>
        <source>in words, without the currency</source>
        <translation>жазбаша, валюта атауынсыз</translation>
    </message>
</context>
<context>
    <name>FillDialog</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Толтыру және ашу</translation>
    </message>
    <message>
        <source>In &amp;both languages</source>
        <translation>&amp;Екі тілде</translation>
    </message>
    <message>
        <source>Fill the Kazakh and the Russian text from this form: an order or an act as one document with the two texts side by side, other documents as two files</source>
        <translation>Осы нысаннан қазақша және орысша мәтінді толтыру: бұйрық не акт — мәтіндері қатар тұрған бір құжат, басқа құжаттар — екі файл</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in text</source>
        <translation>Мәтіннен табу</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Алдыңғы сәйкестік</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Алдыңғы сәйкестік (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Келесі сәйкестік</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Келесі сәйкестік (Enter)</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Іздеу тақтасын жабу</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Жабу (Escape)</translation>
    </message>
</context>
<context>
    <name>NewDocument</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 бұрыннан бар. Оны ауыстыру керек пе?</translation>
    </message>
    <message>
        <source>%1 is the program&apos;s own scratch file: it is replaced at every selection and deleted at Exit. Choose another name</source>
        <translation>%1 — бағдарламаның қызметтік файлы: ол әр үлгі таңдалған сайын ауыстырылады және шыққанда жойылады. Басқа атау таңдаңыз</translation>
    </message>
    <message>
        <source>New Document from Template</source>
        <translation>Үлгі бойынша жаңа құжат</translation>
    </message>
    <message>
        <source>RTF documents (*.rtf)</source>
        <translation>RTF құжаттары (*.rtf)</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Көшіру</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Барлығын белгілеу</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Өнім атауы</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Нұсқа</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Search titles and text</source>
        <translation>Атаулар мен мәтіннен іздеу</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Түзету</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Көрініс</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Құралдар</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Анықтама</translation>
    </message>
    <message>
        <source>New Document from Template…</source>
        <translation>Үлгі бойынша жаңа құжат…</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Шығу</translation>
    </message>
    <message>
        <source>Send to Word</source>
        <translation>Word-қа жіберу</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Бағдарлама туралы</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Басып шығару…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>PDF-ке экспорттау…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Табу…</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Келесісін табу</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Алдыңғысын табу</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Беттер түрінде</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>Терезе енімен</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Үлкейту</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Кішірейту</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Бастапқы масштаб</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>More templates</source>
        <translation>Қосымша үлгілер</translation>
    </message>
    <message>
        <source>Checked against the law as of %1</source>
        <translation>%1 жағдай бойынша заңнамамен салыстырылды</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Қалтаны ашу</translation>
    </message>
    <message>
        <source>Opened your copy from %1; a fresh form: File → New Document from Template</source>
        <translation>Сіздің %1 күнгі данаңыз ашылды; жаңа бланк: Файл → Үлгі бойынша жаңа құжат</translation>
    </message>
    <message>
        <source>Documents now go to %1; your copies in %2 are still opened from there</source>
        <translation>Құжаттар енді %1 қалтасына сақталады; %2 қалтасындағы даналарыңыз бұрынғыша сол жерден ашылады</translation>
    </message>
    <message>
        <source>Opened %1 in %2</source>
        <translation>%1 файлы %2 қалтасында ашылды</translation>
    </message>
    <message>
        <source>Showing results for: %1</source>
        <translation>Нәтижелер мына сұрау бойынша көрсетілген: %1</translation>
    </message>
    <message>
        <source>Showing templates where not every word was found</source>
        <translation>Барлық сөзі табылмаған үлгілер көрсетілген</translation>
    </message>
    <message>
        <source>No template fits; the nearest by their text:</source>
        <translation>Сәйкес үлгі жоқ; мәтіні бойынша ең жақындары:</translation>
    </message>
    <message>
        <source>Nothing found. Did you mean «%1»?</source>
        <translation>Ештеңе табылмады. «%1» деп іздедіңіз бе?</translation>
    </message>
    <message>
        <source>Nothing found. Try other words, or a part of the template&apos;s name</source>
        <translation>Ештеңе табылмады. Басқа сөздерді немесе үлгі атауының бір бөлігін жазып көріңіз</translation>
    </message>
    <message>
        <source>Fill In and Open…</source>
        <translation>Толтыру және ашу…</translation>
    </message>
    <message>
        <source>Employer Requisites…</source>
        <translation>Жұмыс берушінің деректемелері…</translation>
    </message>
    <message>
        <source>This template has no fields to fill in.</source>
        <translation>Бұл үлгіде толтырылатын өрістер жоқ.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Құжат</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Құжаттар</translation>
    </message>
    <message>
        <source>Guidance</source>
        <translation>Түсіндірме</translation>
    </message>
    <message>
        <source>%1 (guidance)</source>
        <translation>%1 (түсіндірме)</translation>
    </message>
    <message>
        <source>Fill From Table…</source>
        <translation>Кесте бойынша толтыру…</translation>
    </message>
    <message>
        <source>Home folder</source>
        <translation>Үй қалтасы</translation>
    </message>
</context>
<context>
    <name>velmora::DocumentPrinter</name>
    <message>
        <source>Cannot write the PDF file %1: %2</source>
        <translation>%1 PDF файлын жазу мүмкін болмады: %2</translation>
    </message>
</context>
<context>
    <name>velmora::EmployerDialog</name>
    <message>
        <source>Remove the requisites of %1?</source>
        <translation>%1 деректемелерін жою керек пе?</translation>
    </message>
</context>
<context>
    <name>velmora::FillDialog</name>
    <message>
        <source>Template: %1</source>
        <translation>Үлгі: %1</translation>
    </message>
    <message>
        <source>No employer&apos;s requisites are kept yet: Tools → Employer Requisites…</source>
        <translation>Жұмыс берушінің деректемелері әлі енгізілмеген: Құралдар → Жұмыс берушінің деректемелері…</translation>
    </message>
    <message>
        <source>Employer: %1 (Tools → Employer Requisites… to change)</source>
        <translation>Жұмыс беруші: %1 (өзгерту үшін: Құралдар → Жұмыс берушінің деректемелері…)</translation>
    </message>
    <message>
        <source>Fill In and Open</source>
        <translation>Толтыру және ашу</translation>
    </message>
</context>
<context>
    <name>velmora::FindBar</name>
    <message>
        <source>No matches</source>
        <translation>Табылмады</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
</context>
<context>
    <name>velmora::ReadingMenus</name>
    <message>
        <source>Export as PDF</source>
        <translation>PDF-ке экспорттау</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>PDF құжаттары (*.pdf)</translation>
    </message>
    <message>
        <source>Saved as PDF: %1</source>
        <translation>PDF ретінде сақталды: %1</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>FillIn</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Толтыру және ашу</translation>
    </message>
</context>
<context>
    <name>BatchFillDialog</name>
    <message>
        <source>Fill From Table</source>
        <translation>Кесте бойынша толтыру</translation>
    </message>
    <message>
        <source>&amp;Table:</source>
        <translation>&amp;Кесте:</translation>
    </message>
    <message>
        <source>A CSV, XLSX or ODS file whose first row names the columns</source>
        <translation>Бірінші жолы бағандарды атайтын CSV, XLSX немесе ODS файлы</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>&amp;Таңдау…</translation>
    </message>
    <message>
        <source>Columns of the table and the fields they fill</source>
        <translation>Кесте бағандары және олар толтыратын өрістер</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Баған</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Өріс</translation>
    </message>
    <message>
        <source>First row</source>
        <translation>Бірінші жол</translation>
    </message>
    <message>
        <source>&amp;Folder for the documents:</source>
        <translation>Құжаттарға арналған &amp;қалта:</translation>
    </message>
    <message>
        <source>Ch&amp;oose…</source>
        <translation>Таң&amp;дау…</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Есеп</translation>
    </message>
</context>
<context>
    <name>velmora::BatchFillDialog</name>
    <message>
        <source>Fill From Table</source>
        <translation>Кесте бойынша толтыру</translation>
    </message>
    <message>
        <source>Template: %1. One document is made for each row of the table; the employer&apos;s requisites come from Tools → Employer Requisites.</source>
        <translation>Үлгі: %1. Кестенің әр жолына бір құжат жасалады; жұмыс берушінің деректемелері «Құралдар → Жұмыс берушінің деректемелері» бөлімінен алынады.</translation>
    </message>
    <message>
        <source>&amp;Make Documents</source>
        <translation>Құжаттарды &amp;жасау</translation>
    </message>
    <message>
        <source>Tables (*.csv *.xlsx *.ods *.txt);;All files (*)</source>
        <translation>Кестелер (*.csv *.xlsx *.ods *.txt);;Барлық файлдар (*)</translation>
    </message>
    <message>
        <source>Folder for the documents</source>
        <translation>Құжаттарға арналған қалта</translation>
    </message>
    <message>
        <source>The table cannot be read: line %1 — %2</source>
        <translation>Кестені оқу мүмкін емес: %1-жол — %2</translation>
    </message>
    <message>
        <source>The table cannot be read: %1</source>
        <translation>Кестені оқу мүмкін емес: %1</translation>
    </message>
    <message>
        <source>Line %1 («%2»): the file has no Kazakh letters: save it as CSV UTF-8.</source>
        <translation>%1-жол («%2»): файлда қазақ әріптері жоқ: оны CSV UTF-8 ретінде сақтаңыз.</translation>
    </message>
    <message>
        <source>Line %1 («%2»): the file&apos;s text is in the wrong encoding: save it as CSV UTF-8.</source>
        <translation>%1-жол («%2»): файл мәтіні басқа кодтауда жазылған: оны CSV UTF-8 ретінде сақтаңыз.</translation>
    </message>
    <message>
        <source>Field of the column %1</source>
        <translation>%1 бағанының өрісі</translation>
    </message>
    <message>
        <source>(ignored)</source>
        <translation>(өткізіледі)</translation>
    </message>
    <message>
        <source>Rows to fill in: %1.</source>
        <translation>Толтырылатын жолдар: %1.</translation>
    </message>
    <message>
        <source>Columns that fill no field of this template are ignored: %1. Choose a field for a column by hand if it is one.</source>
        <translation>Осы үлгінің бірде-бір өрісін толтырмайтын бағандар өткізіледі: %1. Баған өріске сәйкес келсе, өрісті қолмен таңдаңыз.</translation>
    </message>
    <message>
        <source>Row %1 (line %2)</source>
        <translation>%1-жол (файлдың %2-жолы)</translation>
    </message>
    <message>
        <source> — row %1</source>
        <translation> — %1-жол</translation>
    </message>
    <message>
        <source>%1: skipped, the file %2 exists.</source>
        <translation>%1: өткізілді, %2 файлы бар.</translation>
    </message>
    <message>
        <source>%1: refused. %2</source>
        <translation>%1: қабылданбады. %2</translation>
    </message>
    <message>
        <source>Choose the folder for the documents.</source>
        <translation>Құжаттарға арналған қалтаны таңдаңыз.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created: %2</source>
        <translation>%1 қалтасын жасау мүмкін емес: %2</translation>
    </message>
    <message>
        <source>Made %1, refused %2, skipped because the file exists %3, in %4.</source>
        <translation>Жасалды: %1, қабылданбады: %2, файл бар болғандықтан өткізілді: %3; қалта %4.</translation>
    </message>
    <message>
        <source>Stopped before row %1.</source>
        <translation>%1-жолдың алдында тоқтатылды.</translation>
    </message>
</context>
</TS>
