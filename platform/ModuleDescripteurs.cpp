#include "platform/ModuleDescripteurs.h"

#include <cerrno>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace ModuleDescripteurs {

namespace {

#ifdef _WIN32
bool EstOuvert(int descripteur) {
    return _get_osfhandle(descripteur) >= 0;
}

int OuvrirNul(int descripteur) {
    return _open("NUL", descripteur == 0 ? _O_RDONLY : _O_WRONLY);
}

int Dupliquer(int source, int cible) {
    return _dup2(source, cible) == 0 ? cible : -1;
}

void FermerDescripteur(int descripteur) {
    _close(descripteur);
}
#else
bool EstOuvert(int descripteur) {
    return ::fcntl(descripteur, F_GETFD) != -1 || errno != EBADF;
}

int OuvrirNul(int descripteur) {
    return ::open("/dev/null", (descripteur == 0 ? O_RDONLY : O_WRONLY) | O_NOCTTY);
}

int Dupliquer(int source, int cible) {
    return ::dup2(source, cible);
}

void FermerDescripteur(int descripteur) {
    ::close(descripteur);
}

// A descriptor left non-blocking by whoever shared it with us: wait until it is ready.
void Attendre(int descripteur, short evenement) {
    pollfd attente{descripteur, evenement, 0};
    while (::poll(&attente, 1, -1) < 0 && errno == EINTR) {
    }
}
#endif

} // namespace

Fermes OuvrirDescripteursStandard() noexcept {
    bool ferme[3] = {};
    // In increasing order: the null device opened for a closed descriptor takes the lowest free
    // number, which is that one.
    for (int descripteur = 0; descripteur < 3; ++descripteur) {
        if (EstOuvert(descripteur)) {
            continue;
        }
        ferme[descripteur] = true;
        const int nul = OuvrirNul(descripteur);
        if (nul >= 0 && nul != descripteur) {
            Dupliquer(nul, descripteur);
            FermerDescripteur(nul);
        }
    }
    return {ferme[0], ferme[1], ferme[2]};
}

long Lire(int descripteur, char* octets, std::size_t taille, int& erreur) noexcept {
    for (;;) {
#ifdef _WIN32
        const long lus = _read(descripteur, octets, static_cast<unsigned>(taille));
#else
        const long lus = ::read(descripteur, octets, taille);
#endif
        if (lus >= 0) {
            return lus;
        }
        if (errno == EINTR) {
            continue;
        }
#ifndef _WIN32
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            Attendre(descripteur, POLLIN);
            continue;
        }
#endif
        erreur = errno;
        return -1;
    }
}

int Ecrire(int descripteur, std::string_view octets) noexcept {
    while (!octets.empty()) {
#ifdef _WIN32
        const long ecrits =
            _write(descripteur, octets.data(), static_cast<unsigned>(octets.size()));
#else
        const long ecrits = ::write(descripteur, octets.data(), octets.size());
#endif
        if (ecrits < 0) {
            if (errno == EINTR) {
                continue;
            }
#ifdef _WIN32
            // A pipe whose reader went away: the C library says only "invalid argument".
            if (const DWORD cause = GetLastError();
                (errno == EINVAL || errno == EPIPE) &&
                (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE)) {
                return EPIPE;
            }
#else
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                Attendre(descripteur, POLLOUT);
                continue;
            }
#endif
            return errno;
        }
        octets.remove_prefix(static_cast<std::size_t>(ecrits));
    }
    return 0;
}

std::u16string Raison(int erreur) {
    switch (erreur) {
    case EISDIR:
        return u"c'est un dossier, pas un fichier";
    case EBADF:
        return u"le descripteur est fermé, ou n'est pas ouvert dans ce sens";
    case EPIPE:
        return u"le programme qui la lisait l'a fermée";
    case ENOSPC:
        return u"plus de place sur le support";
#ifdef EDQUOT
    case EDQUOT:
        return u"le quota de disque est atteint";
#endif
    case EFBIG:
        return u"le fichier a atteint la plus grande taille permise";
    case EIO:
        return u"erreur matérielle d'entrée-sortie";
    case EINVAL:
        return u"ce descripteur ne se lit ou ne s'écrit pas ainsi";
    case ECONNRESET:
        return u"la connexion a été coupée";
    case EACCES:
    case EPERM:
        return u"accès refusé";
    default: {
        std::u16string numero;
        for (int n = erreur; numero.empty() || n != 0; n /= 10) {
            numero.insert(numero.begin(), static_cast<char16_t>(u'0' + n % 10));
        }
        return u"erreur du système n° " + numero;
    }
    }
}

} // namespace ModuleDescripteurs
