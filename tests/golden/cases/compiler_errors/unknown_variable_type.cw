global text t
