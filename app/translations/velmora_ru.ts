<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>EmployerDialog</name>
    <message>
        <source>Employer Requisites</source>
        <translation>Реквизиты работодателя</translation>
    </message>
    <message>
        <source>&amp;Employer:</source>
        <translation>&amp;Работодатель:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <source>The employer chosen here is filled into every document you fill in.</source>
        <translation>Выбранный здесь работодатель подставляется в каждый заполняемый документ.</translation>
    </message>
</context>
<context>
    <name>EmployerProfiles</name>
    <message>
        <source>Employer %1</source>
        <translation>Работодатель %1</translation>
    </message>
</context>
<context>
    <name>ErrorMessages</name>
    <message>
        <source>Resource %1 not found</source>
        <translation>Ресурс %1 не найден</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удалось создать файл %1</translation>
    </message>
    <message>
        <source>Cannot create file %1: not a regular file</source>
        <translation>Не удалось создать файл %1: это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot create file %1: a link to a missing file is in its place</source>
        <translation>Не удалось создать файл %1: на его месте ссылка на несуществующий файл</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удалось открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot open file %1: not a regular file</source>
        <translation>Не удалось открыть файл %1: это не обычный файл</translation>
    </message>
    <message>
        <source>Cannot open file %1 with the application registered for it</source>
        <translation>Не удалось открыть файл %1 в программе, назначенной для него</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи в поток</translation>
    </message>
    <message>
        <source>Failed to Load Stream</source>
        <translation>Не удалось загрузить поток</translation>
    </message>
    <message>
        <source>No home folder is set, so there is no work folder to write documents to</source>
        <translation>Домашняя папка не задана, поэтому нет рабочей папки для записи документов</translation>
    </message>
    <message>
        <source>The folder %1 cannot be written to (%2). Check your access rights to it, or free some space on its disk.</source>
        <translation>Папка %1 недоступна для записи (%2). Проверьте права доступа к ней или освободите место на диске.</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2.</source>
        <translation>Файл %1 не удалось записать: %2.</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>нет прав доступа</translation>
    </message>
    <message>
        <source>the disk is write-protected</source>
        <translation>диск защищён от записи</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>папка не существует</translation>
    </message>
    <message>
        <source>a file of that name is already there</source>
        <translation>файл с таким именем уже есть</translation>
    </message>
    <message>
        <source>the file is in use by another program</source>
        <translation>файл занят другой программой</translation>
    </message>
    <message>
        <source>the system does not accept this file name</source>
        <translation>система не принимает такое имя файла</translation>
    </message>
</context>
<context>
    <name>FieldForm</name>
    <message>
        <source>Unknown field %1</source>
        <translation>Неизвестное поле %1</translation>
    </message>
    <message>
        <source>%1: a BIN or IIN has 12 digits, the last of them a check digit; this one is not valid.</source>
        <translation>%1: БИН или ИИН состоит из 12 цифр, последняя из них контрольная; этот номер неверен.</translation>
    </message>
    <message>
        <source>%1: an account number (IBAN) in Kazakhstan is KZ followed by 18 letters and digits; this one is not valid.</source>
        <translation>%1: номер счета (IBAN) в Казахстане — это KZ и 18 букв и цифр; этот номер неверен.</translation>
    </message>
    <message>
        <source>%1: type the date as DD.MM.YYYY, for example 18.12.2026.</source>
        <translation>%1: введите дату в виде ДД.ММ.ГГГГ, например 18.12.2026.</translation>
    </message>
    <message>
        <source>%1: this is not an e-mail address.</source>
        <translation>%1: это не адрес электронной почты.</translation>
    </message>
    <message>
        <source>%1: the value holds characters that cannot be written into a document.</source>
        <translation>%1: в значении есть символы, которые нельзя записать в документ.</translation>
    </message>
    <message>
        <source>The template&apos;s field %1 is damaged; the document was not filled in.</source>
        <translation>Поле шаблона «%1» повреждено; документ не заполнен.</translation>
    </message>
    <message>
        <source>DD.MM.YYYY</source>
        <translation>ДД.ММ.ГГГГ</translation>
    </message>
</context>
<context>
    <name>FillDialog</name>
    <message>
        <source>Fill In and Open</source>
        <translation>Заполнить и открыть</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>Find in text</source>
        <translation>Найти в тексте</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Предыдущее совпадение</translation>
    </message>
    <message>
        <source>Previous match (Shift+Enter)</source>
        <translation>Предыдущее совпадение (Shift+Enter)</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Следующее совпадение</translation>
    </message>
    <message>
        <source>Next match (Enter)</source>
        <translation>Следующее совпадение (Enter)</translation>
    </message>
    <message>
        <source>Close the find bar</source>
        <translation>Закрыть панель поиска</translation>
    </message>
    <message>
        <source>Close (Escape)</source>
        <translation>Закрыть (Escape)</translation>
    </message>
</context>
<context>
    <name>NewDocument</name>
    <message>
        <source>New Document from Template</source>
        <translation>Новый документ по шаблону</translation>
    </message>
    <message>
        <source>RTF documents (*.rtf)</source>
        <translation>Документы RTF (*.rtf)</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Название продукта</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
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
        <translation>Поиск по названию и тексту</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>New Document from Template…</source>
        <translation>Новый документ по шаблону…</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Send to Word</source>
        <translation>Отправить в Word</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Печать…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Export as PDF…</source>
        <translation>Экспорт в PDF…</translation>
    </message>
    <message>
        <source>Find…</source>
        <translation>Найти…</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find Next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Find Previous</source>
        <translation>Найти ранее</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>Разметка страницы</translation>
    </message>
    <message>
        <source>Fit to Window</source>
        <translation>По ширине окна</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Исходный масштаб</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Checked against the law as of %1</source>
        <translation>Сверено с законодательством на %1</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Opened your copy from %1; a fresh form: File → New Document from Template</source>
        <translation>Открыт ваш экземпляр от %1; новый бланк — Файл → Новый документ по шаблону</translation>
    </message>
    <message>
        <source>Documents now go to %1; your copies in %2 are still opened from there</source>
        <translation>Документы теперь сохраняются в %1; ваши экземпляры в %2 по-прежнему открываются оттуда</translation>
    </message>
    <message>
        <source>Opened %1 in %2</source>
        <translation>Открыт файл %1 в папке %2</translation>
    </message>
    <message>
        <source>No template matches «%1»</source>
        <translation>Ни один шаблон не подходит к «%1»</translation>
    </message>
    <message>
        <source>Fill In and Open…</source>
        <translation>Заполнить и открыть…</translation>
    </message>
    <message>
        <source>Employer Requisites…</source>
        <translation>Реквизиты работодателя…</translation>
    </message>
    <message>
        <source>This template has no fields to fill in.</source>
        <translation>В этом шаблоне нет полей для заполнения.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Документ</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Документы</translation>
    </message>
    <message>
        <source>Guidance</source>
        <translation>Пояснения</translation>
    </message>
    <message>
        <source>%1 (guidance)</source>
        <translation>%1 (пояснения)</translation>
    </message>
</context>
<context>
    <name>velmora::DocumentPrinter</name>
    <message>
        <source>Cannot write the PDF file %1: %2</source>
        <translation>Не удалось записать файл PDF %1: %2</translation>
    </message>
</context>
<context>
    <name>velmora::EmployerDialog</name>
    <message>
        <source>Remove the requisites of %1?</source>
        <translation>Удалить реквизиты: %1?</translation>
    </message>
</context>
<context>
    <name>velmora::FillDialog</name>
    <message>
        <source>Template: %1</source>
        <translation>Шаблон: %1</translation>
    </message>
    <message>
        <source>No employer&apos;s requisites are kept yet: Tools → Employer Requisites…</source>
        <translation>Реквизиты работодателя еще не заданы: Сервис → Реквизиты работодателя…</translation>
    </message>
    <message>
        <source>Employer: %1 (Tools → Employer Requisites… to change)</source>
        <translation>Работодатель: %1 (изменить: Сервис → Реквизиты работодателя…)</translation>
    </message>
    <message>
        <source>Fill In and Open</source>
        <translation>Заполнить и открыть</translation>
    </message>
</context>
<context>
    <name>velmora::FindBar</name>
    <message>
        <source>No matches</source>
        <translation>Не найдено</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>velmora::ReadingMenus</name>
    <message>
        <source>Export as PDF</source>
        <translation>Экспорт в PDF</translation>
    </message>
    <message>
        <source>PDF documents (*.pdf)</source>
        <translation>Документы PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Saved as PDF: %1</source>
        <translation>Сохранено в PDF: %1</translation>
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
