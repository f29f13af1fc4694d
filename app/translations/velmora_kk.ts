<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="kk_KZ" sourcelanguage="en">
<context>
    <name>EmployerDialog</name>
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
</context>
<context>
    <name>FillDialog</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Толтыру және ашу</translation>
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
        <source>No template matches «%1»</source>
        <translation>«%1» сұрауына сәйкес үлгі жоқ</translation>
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
</TS>
