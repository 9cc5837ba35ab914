/****************************************************************************
** Meta object code from reading C++ file 'configurator_window.h'
**
** Created by: The Qt Meta Object Compiler version 68 (Qt 6.4.2)
**
** WARNING! All changes made in this file will be lost!
*****************************************************************************/

#include <memory>
#include "../../../../configurator/configurator_window.h"
#include <QtCore/qmetatype.h>
#if !defined(Q_MOC_OUTPUT_REVISION)
#error "The header file 'configurator_window.h' doesn't include <QObject>."
#elif Q_MOC_OUTPUT_REVISION != 68
#error "This file was generated using the moc from 6.4.2. It"
#error "cannot be used with the include files from this version of Qt."
#error "(The moc has changed too much.)"
#endif

#ifndef Q_CONSTINIT
#define Q_CONSTINIT
#endif

QT_BEGIN_MOC_NAMESPACE
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
namespace {
// Six strings lie end to end, each with its closing null, after twelve numbers that give an offset
// and a length for each. The array sizes must agree with the offsets: the 28-character class name
// takes 29 bytes, so the next string begins at 29.
struct qt_meta_stringdata_stripe__configurator__TForm1_t {
    uint offsetsAndSizes[12];
    char stringdata0[29];
    char stringdata1[13];
    char stringdata2[1];
    char stringdata3[13];
    char stringdata4[12];
    char stringdata5[11];
};
// Turns an offset within the text into one from the start of the struct by adding the size of the
// number table. With 4-byte uints that is 48, so "Button1Click" is found at 48 + 29 = 77.
#define QT_MOC_LITERAL(ofs, len) \
    uint(sizeof(qt_meta_stringdata_stripe__configurator__TForm1_t::offsetsAndSizes) + ofs), len 
Q_CONSTINIT static const qt_meta_stringdata_stripe__configurator__TForm1_t qt_meta_stringdata_stripe__configurator__TForm1 = {
    {
        QT_MOC_LITERAL(0, 28),  // "stripe::configurator::TForm1"
        QT_MOC_LITERAL(29, 12),  // "Button1Click"
        QT_MOC_LITERAL(42, 0),  // ""
        QT_MOC_LITERAL(43, 12),  // "Salvar1Click"
        QT_MOC_LITERAL(56, 11),  // "Abrir1Click"
        QT_MOC_LITERAL(68, 10)   // "sair1Click"
    },
    "stripe::configurator::TForm1",
    "Button1Click",
    "",
    "Salvar1Click",
    "Abrir1Click",
    "sair1Click"
};
#undef QT_MOC_LITERAL
} // unnamed namespace

// Names are given as indexes into the string table above, where 2 is the empty tag. The header
// fills 14 uints, so the methods start at 14; four rows of six uints end at 38, where the
// parameter entries start, one for each slot.
Q_CONSTINIT static const uint qt_meta_data_stripe__configurator__TForm1[] = {

 // content:
      10,       // revision
       0,       // classname
       0,    0, // classinfo
       4,   14, // methods
       0,    0, // properties
       0,    0, // enums/sets
       0,    0, // constructors
       0,       // flags
       0,       // signalCount

 // slots: name, argc, parameters, tag, flags, initial metatype offsets
       1,    0,   38,    2, 0x08,    1 /* Private */,
       3,    0,   39,    2, 0x08,    2 /* Private */,
       4,    0,   40,    2, 0x08,    3 /* Private */,
       5,    0,   41,    2, 0x08,    4 /* Private */,

 // slots: parameters
    QMetaType::Void,
    QMetaType::Void,
    QMetaType::Void,
    QMetaType::Void,

       0        // eod
};

// Ties the string table, the number table and the call function to the base class's meta-object.
// In the type list the class itself is entry 0 and the slots' void results are 1 to 4, the numbers
// in the last column of the method rows.
Q_CONSTINIT const QMetaObject stripe::configurator::TForm1::staticMetaObject = { {
    QMetaObject::SuperData::link<QMainWindow::staticMetaObject>(),
    qt_meta_stringdata_stripe__configurator__TForm1.offsetsAndSizes,
    qt_meta_data_stripe__configurator__TForm1,
    qt_static_metacall,
    nullptr,
    qt_incomplete_metaTypeArray<qt_meta_stringdata_stripe__configurator__TForm1_t,
        // Q_OBJECT / Q_GADGET
        QtPrivate::TypeAndForceComplete<TForm1, std::true_type>,
        // method 'Button1Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        // method 'Salvar1Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        // method 'Abrir1Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>,
        // method 'sair1Click'
        QtPrivate::TypeAndForceComplete<void, std::false_type>
    >,
    nullptr
} };

// Runs a slot by its index within this class, without the base class's methods. The argument array
// is left alone, since the slots take no parameters and return nothing.
void stripe::configurator::TForm1::qt_static_metacall(QObject *_o, QMetaObject::Call _c, int _id, void **_a)
{
    if (_c == QMetaObject::InvokeMetaMethod) {
        auto *_t = static_cast<TForm1 *>(_o);
        (void)_t;
        // The case numbers follow the order of the method rows in the table; if the two differed,
        // a call by name would run another slot.
        switch (_id) {
        case 0: _t->Button1Click(); break;
        case 1: _t->Salvar1Click(); break;
        case 2: _t->Abrir1Click(); break;
        case 3: _t->sair1Click(); break;
        default: ;
        }
    }
    (void)_a;
}

const QMetaObject *stripe::configurator::TForm1::metaObject() const
{
    // An object can carry a dynamic meta-object of its own, which then takes precedence over the
    // static one.
    return QObject::d_ptr->metaObject ? QObject::d_ptr->dynamicMetaObject() : &staticMetaObject;
}

void *stripe::configurator::TForm1::qt_metacast(const char *_clname)
{
    if (!_clname) return nullptr;
    // The comparison is on the full name with its namespaces, so a bare "TForm1" does not match
    // here and goes on to the base class.
    if (!strcmp(_clname, qt_meta_stringdata_stripe__configurator__TForm1.stringdata0))
        return static_cast<void*>(this);
    return QMainWindow::qt_metacast(_clname);
}

int stripe::configurator::TForm1::qt_metacall(QMetaObject::Call _c, int _id, void **_a)
{
    // The base class goes first and takes its own methods off the index. A negative result means
    // the call was dealt with there; otherwise what is left counts from this class's first slot.
    _id = QMainWindow::qt_metacall(_c, _id, _a);
    if (_id < 0)
        return _id;
    if (_c == QMetaObject::InvokeMetaMethod) {
        if (_id < 4)
            qt_static_metacall(this, _c, _id, _a);
        // Taking off the four slots tells the caller whether the call was handled: index 2 runs
        // Abrir1Click and returns -2, while 6 runs nothing here and leaves 2 for a derived class.
        _id -= 4;
    } else if (_c == QMetaObject::RegisterMethodArgumentMetaType) {
        // An empty QMetaType says that there is no argument type to register, as the slots have no
        // parameters.
        if (_id < 4)
            *reinterpret_cast<QMetaType *>(_a[0]) = QMetaType();
        _id -= 4;
    }
    return _id;
}
QT_WARNING_POP
QT_END_MOC_NAMESPACE
